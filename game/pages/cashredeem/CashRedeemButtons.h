#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/SpriteAtlas.h"

#include <memory>
#include <string>

namespace Tesselle::UI::CashRedeem {

// The redeem views' buttons: usable with their own sprite, otherwise greyed and dead.
class CashRedeemButtons {
public:
    static constexpr const char* RedeemSprite = "cash_redeem_redeem";
    static constexpr const char* SubmitSprite = "cash_redeem_submit";
    static constexpr const char* GraySprite = "cash_redeem_submit_gray";
    static constexpr double ClickSkip = 0.5;

    static void SetUsable(const std::shared_ptr<const Engine::SpriteAtlas>& atlas, Engine::Button& button,
                          bool usable, const std::string& usableSprite);
    // A card's value as the views show it: "$10", "$2.5".
    static std::string DollarText(float value);
};

} // namespace Tesselle::UI::CashRedeem
