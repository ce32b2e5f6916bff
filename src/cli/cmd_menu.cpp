// zelt menu: the main menu's command table, so it can be checked from outside.
#include <string>

#include "base/Json.h"
#include "cli/Command.h"
#include "shell/MenuTable.h"

namespace zelt::cli {
namespace {

// Adds two spaces for each ancestor, climbing through parent names with FindMenuItem until an item
// with no parent is reached. For example, an item two levels below a top-level item gets four
// spaces.
std::string Indent(const MenuItemDef& item) {
  std::string pad;
  for (const char* p = item.parent; p; p = FindMenuItem(p)->parent) pad += "  ";
  return pad;
}

int RunMenu(const std::vector<std::string>& argv, Io io) {
  Args args(argv);
  const bool json = args.Flag("--json");
  if (!args.UnknownOption().empty()) return Fail(io, "menu", "unknown option " + args.UnknownOption(), 2);
  if (!args.Rest().empty()) return Fail(io, "menu", "no arguments expected", 2);

  size_t commands = 0, built = 0;
  for (size_t i = 0; i < kMenuItemCount; ++i) {
    const auto& item = kMenuItems[i];
    // Items with no handler are submenus and are not counted as commands.
    if (item.handler == MenuHandler::None) continue;
    ++commands;
    // A command counts as built when it has no tool entry or when its tool entry is marked built.
    if (!item.entry || FindToolEntry(item.entry)->built) ++built;
  }

  if (!json) {
    for (size_t i = 0; i < kMenuItemCount; ++i) {
      const auto& item = kMenuItems[i];
      io.out << Indent(item) << item.name << "  \"" << item.caption.en << "\"";
      if (item.handler != MenuHandler::None) {
        io.out << "  " << MenuHandlerName(item.handler) << " tag " << item.tag;
        // " hidden" marks items that carry kMenuHidesMain.
        if (item.flags & kMenuHidesMain) io.out << " hidden";
        if (item.entry) io.out << "  -> " << item.entry << (FindToolEntry(item.entry)->built ? "" : " (not built)");
      }
      io.out << "\n";
    }
    // built only counts items already counted in commands, so commands - built cannot go below
    // zero.
    io.out << commands << " commands, " << built << " built, " << commands - built << " not built yet\n";
    return 0;
  }

  JsonWriter w(io.out);
  w.BeginObject().Field("commands", static_cast<uint64_t>(commands)).Field("built", static_cast<uint64_t>(built));
  w.Key("items").BeginArray();
  for (size_t i = 0; i < kMenuItemCount; ++i) {
    const auto& item = kMenuItems[i];
    // DecodeMenuTag splits the handler's tag into the group and sub numbers written below.
    const DecodedTag t = DecodeMenuTag(item.handler, item.tag);
    w.BeginObject()
        .Field("name", item.name)
        .Field("parent", item.parent ? item.parent : "")
        .Field("caption_en", item.caption.en)
        .Field("caption_ru", item.caption.ru)
        .Field("hint_en", item.hint.en)
        .Field("hint_ru", item.hint.ru)
        .Field("submenu", item.handler == MenuHandler::None)
        .Field("handler", MenuHandlerName(item.handler))
        .Field("tag", static_cast<uint64_t>(item.tag))
        .Field("group", static_cast<uint64_t>(t.group))
        .Field("sub", static_cast<uint64_t>(t.sub))
        .Field("hidden", (item.flags & kMenuHidesMain) != 0)
        .Field("shortcut", item.shortcut == MenuShortcut::AltF4       ? "Alt+F4"
                           : item.shortcut == MenuShortcut::CtrlSpace ? "Ctrl+Space"
                                                                      : "")
        .Field("entry", item.entry ? item.entry : "")
        .Field("built", item.handler != MenuHandler::None && (!item.entry || FindToolEntry(item.entry)->built))
        .EndObject();
  }
  w.EndArray().EndObject();
  // The compact JSON object gets a trailing newline.
  io.out << "\n";
  return 0;
}

}  // namespace

ZELT_COMMAND(menu, "menu [--json]", "print the main menu's command table (captions, tags, handlers)", RunMenu);

}  // namespace zelt::cli
