#pragma once

namespace Tesselle::Upgrade {

// The store-review prompt, at most once a calendar day (UTC, server time) as its callers ask.
class ReviewController {
public:
    // Whether the prompt was already shown on the server clock's current date.
    static bool TodayIfShowedReview();
    // Stores today as the prompt's date and asks the platform for its rating prompt.
    static void ShowReview();
};

} // namespace Tesselle::Upgrade
