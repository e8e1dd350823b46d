// Opens one of the app's two store pages, whose addresses are settings of content/app.json.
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

    // Opens the address of the setting; a missing setting opens nothing and logs an error.
    static void open(platform::Engine& engine, const char* setting);
};

}  // namespace pipit
