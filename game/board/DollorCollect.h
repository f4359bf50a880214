#pragma once

#include "game/board/Effect.h"

namespace Tesselle::UI::Effects {

// The dollar coin that the reward popups fly to the cash counter; its template spins it.
class DollorCollect : public Effect {};

} // namespace Tesselle::UI::Effects
