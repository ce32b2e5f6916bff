// Registers the entry points of the subsystems' tool windows with the menu dispatcher.
#pragma once

namespace zelt {

void RegisterToolWindows();

}  // namespace zelt
