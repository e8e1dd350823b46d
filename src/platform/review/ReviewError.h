// How a request to the store's in-app review service ended, and the name the service gives it
// (the name is what the log shows).
#pragma once

namespace platform {

enum class ReviewError {
    NoError,
    StoreNotFound,   // this device has no store app to ask (every desktop)
    RequestFailed,   // the store was there but could not give review information
};

const char* reviewErrorName(ReviewError error);

}  // namespace platform
