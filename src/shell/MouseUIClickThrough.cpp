// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MouseUIClickThrough.h"

namespace pipit {

void MouseUIClickThrough::bind(platform::ClassBinder<MouseUIClickThrough>& b) { (void)b; }

}  // namespace pipit
