// A small streaming JSON writer for the console companion's --json output.
// Strings are UTF-8; control characters and invalid bytes are escaped safely.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zelt {

std::string JsonQuote(const std::string& utf8);

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out, bool pretty = true) : out_(out), pretty_(pretty) {}
  ~JsonWriter();

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(const std::string& key);
  JsonWriter& Value(const std::string& v);
  JsonWriter& Value(const char* v) { return Value(std::string(v)); }
  JsonWriter& Value(int64_t v);
  JsonWriter& Value(uint64_t v);
  JsonWriter& Value(int v) { return Value(static_cast<int64_t>(v)); }
  JsonWriter& Value(unsigned v) { return Value(static_cast<uint64_t>(v)); }
  JsonWriter& Value(double v);
  JsonWriter& Value(bool v);
  JsonWriter& Null();
  template <class T>
  JsonWriter& Field(const std::string& key, const T& v) { return Key(key).Value(v); }

 private:
  void BeforeValue();
  JsonWriter& Close(char bracket);
  void Newline();
  std::ostream& out_;
  bool pretty_;
  std::vector<bool> hasItems_;  // one entry per open container
  bool afterKey_ = false;
};

}  // namespace zelt
