#pragma once

#include "framework/core/ModuleController.h"

#include <string>

namespace Tesselle::Redeem {

// Stand-in for the withdrawal controller: it keeps the withdrawal-condition text that the
// loading page takes from the server's game configuration, until the withdrawal flow is built.
class RedeemController : public KorvoFramework::ModuleController<RedeemController> {
public:
    std::string dialog_limit_text = "最后一步，邀请3位好友且每位好友的余额均达到50元，即可提现";
};

} // namespace Tesselle::Redeem
