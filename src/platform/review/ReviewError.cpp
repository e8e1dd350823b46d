/*
 * Maps each error to a string literal, which the caller must not free; a value outside the enum
 * reads as a failed request.
 */
#include "platform/review/ReviewError.h"

namespace platform {

const char* reviewErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::NoError: return "NoError";
        case ReviewError::StoreNotFound: return "StoreNotFound";
        case ReviewError::RequestFailed: return "RequestFailed";
    }
    return "RequestFailed";
}

}  // namespace platform
