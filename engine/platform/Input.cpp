/*
 * Translates keys to and from text names through one table, which both lookups scan from the top
 * until the first match. Typed names compare without regard to case, and two aliases are settled
 * before the scan. Digit values come from the order of the enum instead of the table.
 */
#include "engine/platform/Input.h"

#include <array>
#include <cctype>
#include <utility>

namespace Quorvane::Engine {

namespace {

// The row count is written out, so a new key needs a row and a larger count: surplus rows do not
// compile, while absent ones are filled in as Unknown with an empty name.
constexpr std::array<std::pair<Key, std::string_view>, 32> KeyNames{{
    {Key::Escape, "escape"},       {Key::Digit0, "0"},           {Key::Digit1, "1"},
    {Key::Digit2, "2"},            {Key::Digit3, "3"},           {Key::Digit4, "4"},
    {Key::Digit5, "5"},            {Key::Digit6, "6"},           {Key::Digit7, "7"},
    {Key::Digit8, "8"},            {Key::Digit9, "9"},           {Key::Keypad0, "keypad-0"},
    {Key::Keypad1, "keypad-1"},    {Key::Keypad2, "keypad-2"},   {Key::Keypad3, "keypad-3"},
    {Key::Keypad4, "keypad-4"},    {Key::Keypad5, "keypad-5"},   {Key::Keypad6, "keypad-6"},
    {Key::Keypad7, "keypad-7"},    {Key::Keypad8, "keypad-8"},   {Key::Keypad9, "keypad-9"},
    {Key::Backspace, "backspace"}, {Key::Return, "return"},      {Key::KeypadEnter, "keypad-enter"},
    {Key::Left, "left"},           {Key::Right, "right"},        {Key::Up, "up"},
    {Key::Down, "down"},           {Key::Tab, "tab"},            {Key::Space, "space"},
    {Key::Delete, "delete"},       {Key::Unknown, ""},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because std::tolower is undefined for negative values, which UTF-8 bytes
    // become where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(Key key) {
  for (const auto& [k, name] : KeyNames) {
    if (k == key) return name;
  }
  return "";
}

Key KeyFromName(std::string_view name) {
  if (name.empty()) return Key::Unknown;
  // "enter" is what people type for the main Return key.
  if (EqualsIgnoringCase(name, "enter")) return Key::Return;
  // Aliases work one way: KeyName still gives "escape" for this key.
  if (EqualsIgnoringCase(name, "back")) return Key::Escape;
  for (const auto& [k, n] : KeyNames) {
    if (EqualsIgnoringCase(n, name)) return k;
  }
  return Key::Unknown;
}

int KeyDigit(Key key) {
  // Relies on the ten digits being consecutive in the enum, as the keypad test below does: Digit7
  // minus Digit0 is 7.
  if (key >= Key::Digit0 && key <= Key::Digit9) return static_cast<int>(key) - static_cast<int>(Key::Digit0);
  if (key >= Key::Keypad0 && key <= Key::Keypad9) return static_cast<int>(key) - static_cast<int>(Key::Keypad0);
  return -1;
}

}  // namespace Quorvane::Engine
