#include "game/content/levels/json_reader.h"

#include <utility>

#include "engine/core/printable.h"

using nlohmann::json;

namespace {

constexpr std::size_t kMaxMessage = 160;

// `text` made printable and cut to a sane length on a character boundary.
std::string shortened(std::string_view text) {
  std::string s = eng::printable(text);
  if (s.size() <= kMaxMessage) return s;
  std::size_t cut = kMaxMessage - 3;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut) + "...";
}

// Builds the document from the parser's events (the parser itself keeps no
// recursion), watching the depth and remembering the path to the value being read.
class Builder final : public nlohmann::json_sax<json> {
 public:
  explicit Builder(JsonFailure& failure) : failure_(failure) {}

  json root;

  bool null() override { return put(nullptr); }
  bool boolean(bool v) override { return put(v); }
  bool number_integer(number_integer_t v) override { return put(v); }
  bool number_unsigned(number_unsigned_t v) override { return put(v); }
  bool number_float(number_float_t v, const string_t&) override { return put(v); }
  bool string(string_t& v) override { return put(std::move(v)); }
  bool binary(binary_t& v) override { return put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool key(string_t& k) override {
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string& token, const nlohmann::json::exception& ex) override {
    std::string_view what = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, ..." without its tag.
    if (const auto tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
    if (ex.id == 406) return fail("number beyond the range of a double: " + shortened(token));
    // The parser's line and column say where better than the path would.
    failure_.what = "not valid JSON: " + shortened(what);
    failure_.at.clear();
    return false;
  }

 private:
  struct Open {
    json* node;
    std::string key;
  };

  json& slot() {
    if (open_.empty()) return root;
    Open& top = open_.back();
    if (top.node->is_array()) {
      top.node->push_back(nullptr);
      return top.node->back();
    }
    return (*top.node)[top.key];
  }

  bool put(json value) {
    slot() = std::move(value);
    return true;
  }

  bool open(json container) {
    if (open_.size() >= kMaxJsonDepth) return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    json& s = slot();
    s = std::move(container);
    open_.push_back({&s, {}});
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  // The path to the value being read: the innermost array's next element, an
  // outer array's last one (the container still open inside it).
  bool fail(std::string what) {
    failure_.what = std::move(what);
    failure_.at.clear();
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Open& o = open_[i];
      if (o.node->is_array()) {
        const std::size_t n = o.node->size();
        failure_.at.push_back({.inArray = true, .index = i + 1 == open_.size() ? n : n - 1});
      } else {
        failure_.at.push_back({.key = o.key});
      }
    }
    return false;
  }

  JsonFailure& failure_;
  std::vector<Open> open_;
};

}  // namespace

std::optional<json> readJson(std::string_view text, JsonFailure& failure) {
  Builder builder(failure);
  if (!json::sax_parse(text.begin(), text.end(), &builder)) {
    failure.partial = std::move(builder.root);
    return std::nullopt;
  }
  return std::move(builder.root);
}
