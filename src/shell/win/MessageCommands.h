// The main menu's message showcase commands (Messages, Warning, Archive, Message Dialog Box).
#pragma once

namespace zelt {

// Registers the entry points "TfrmZeltMsg", "TfrmZeltWarn", "TfrmArchiveMsg", "MessageDialog".
void RegisterMessageCommands();

}  // namespace zelt
