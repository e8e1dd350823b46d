// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PrivacyPolicy.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace pipit {

void PrivacyPolicy::bind(platform::ClassBinder<PrivacyPolicy>& b) {
    b.field("page", &PrivacyPolicy::page_)
        .field("content", &PrivacyPolicy::content_)
        .op("Show", &PrivacyPolicy::Show)
        .op("Close", &PrivacyPolicy::Close);
}

// Searches the engine at each call, so callers need not hold a pointer across scene changes.
PrivacyPolicy* PrivacyPolicy::in(platform::Engine& engine) { return engine.findComponent<PrivacyPolicy>(); }

void PrivacyPolicy::Show() {
    if (auto* box = content_ ? content_->get<platform::RectTransform>() : nullptr) {
        // The offsets found at the first Show are kept as the top. Later calls put them back, so a
        // page closed halfway down opens at its beginning again.
        if (!top_) top_ = {box->offsetMin(), box->offsetMax()};
        box->setOffsets(top_->first, top_->second);
    }
    if (auto* page = page_.get()) page->setActive(true);
}

void PrivacyPolicy::Close() {
    if (auto* page = page_.get()) page->setActive(false);
}

}  // namespace pipit
