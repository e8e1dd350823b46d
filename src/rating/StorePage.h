// SPDX-License-Identifier: GPL-3.0-or-later
// Opens one of the app's two store pages, whose addresses are settings of content/app.json, once
// a grown-up has passed the scene's check (ParentalGate). Where nothing on the machine opens the
// address (no store app for "market:" on a desktop), the check's panel says so instead.
#pragma once

namespace platform {
class Engine;
}

namespace pipit {

class StorePage {
public:
    // The app's page in the store app ("market://details?id=..."), for the rate-us popup.
    static constexpr const char* kStorePageSetting = "storePageUrl";
    // The app's page on the store's web site, for the rating panel.
    static constexpr const char* kReviewPageSetting = "storeReviewUrl";
    static constexpr const char* kCannotOpen =
        "The store could not be opened on this computer. You can find Pipit in the app store on a phone or tablet. Thank you!";

    // Asks the scene's grown-up check, and opens the page of the setting when it is passed. Without
    // a check in the scene nothing opens (an error is logged); a missing setting logs an error.
    static void openAfterCheck(platform::Engine& engine, const char* setting);
};

}  // namespace pipit
