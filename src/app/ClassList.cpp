// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClassList.h"

#include "activities/ActivityClasses.h"
#include "alphabet/AlphabetClasses.h"
#include "audio/AudioClasses.h"
#include "drawing/DrawingClasses.h"
#include "grownups/GrownUpsClasses.h"
#include "numbers/NumbersClasses.h"
#include "platform/core/ClassRegistry.h"
#include "platform/media/MediaClasses.h"
#include "platform/ui/UiClasses.h"
#include "rating/RatingClasses.h"
#include "shell/ShellClasses.h"
#include "tracing/TracingClasses.h"
#include "vocabulary/VocabularyClasses.h"

namespace pipit {

// Fills one registry with the component classes of the engine and of the app's subsystems.
// registerClasses hands the same registry to one function per subsystem in turn, so a new
// subsystem joins by one more call there. The note is fixed text to go with a listing of that
// registry.
const char* const kClassReferenceNote =
    "`MenuUIMngr` also has an operation for each submenu and button of `content/catalog/menus.json`,\n"
    "named after its scene, which opens it; those come from the catalog and are not listed here.";

// The menu tree goes to the shell's function alone; the others get just the registry, so their
// classes do not vary with the catalog.
void registerClasses(platform::ClassRegistry& registry, const MenuTree& menus) {
    // Engine components.
    platform::registerUiClasses(registry);
    platform::registerMediaClasses(registry);

    // The app's subsystems.
    registerShellClasses(registry, menus);
    registerAudioClasses(registry);
    registerVocabularyClasses(registry);
    registerAlphabetClasses(registry);
    registerNumbersClasses(registry);
    registerRatingClasses(registry);
    registerDrawingClasses(registry);
    registerTracingClasses(registry);
    registerGrownUpsClasses(registry);
    registerActivityClasses(registry);
}

}  // namespace pipit
