// Registers the main window's display-area commands with the menu dispatcher.
#pragma once

namespace zelt {

void RegisterDisplayCommands();

}  // namespace zelt
