#pragma once

#include "moduleapi/WebpostApi.h"

namespace WebpostModule {

// Starts the wizard with nothing filled in. A module that cannot be loaded,
// or that lacks its export, is not called: the user is told to install it.
void run();

} // namespace WebpostModule
