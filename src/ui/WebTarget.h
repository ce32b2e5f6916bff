// Which addresses the program hands to the user's browser or mail program. Only web pages
// (http, https, ftp; "www." as http) and mail links qualify: a document may carry a link to
// "cmd.exe" or a network path, which must never reach the shell.
#pragma once
#include <optional>
#include <string>

namespace zelt {

// The address to open for `target`, or nullopt when it is not a web or mail address. A web
// address needs a host and may hold no blank, quote or control character; a mail link keeps
// its text with every other byte outside the URL characters percent-encoded.
std::optional<std::string> WebTarget(const std::string& target);
// "mailto:" + address + "?subject=" + subject, both percent-encoded (the subject falls back to
// `fallbackSubject` when empty).
std::string MailToTarget(const std::string& address, const std::string& subject, const std::string& fallbackSubject);

}  // namespace zelt
