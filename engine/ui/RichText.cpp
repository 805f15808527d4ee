/*
 * Turns label markup into a flat list of styled runs in a single pass from left to right. Parse
 * cuts the input at angle brackets and hands the pieces to a Parser, which appends text, pushes or
 * pops open styles, or adds a sprite. Each run gets its style from the tags open at that moment,
 * so later code needs no knowledge of nesting. A tag the Parser rejects is fed back as plain text,
 * brackets included.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {
// One open size tag: canvas units when absolute, otherwise a factor where 1 means unchanged.
struct SizeEntry {
  bool absolute;
  float value;
};

// The open tags while parsing; the current style is folded from them.
struct StyleStack {
  // Sizes and colours have separate stacks, so their tags may overlap without being properly
  // nested: closing a size never closes a colour.
  std::vector<SizeEntry> sizes;
  std::vector<Vec4> colors;

  void Apply(RichText::Run& run) const {
    run.size = 1;
    run.absoluteSize = false;
    // Folds from the outermost tag inwards. Relative sizes multiply, so 50% inside 200% gives 1;
    // an absolute size discards what came before, and a relative one inside it scales it, so 50%
    // inside 40 gives 20 canvas units.
    for (const SizeEntry& s : sizes) {
      if (s.absolute) {
        run.size = s.value;
        run.absoluteSize = true;
      } else {
        run.size *= s.value;
      }
    }
    run.hasColor = !colors.empty();
    run.color = colors.empty() ? Vec4(1) : colors.back();
  }
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taking unsigned char matters: passing tolower a negative char, as UTF-8 bytes can be, is
  // undefined. The length stays the same, so offsets found in the result also fit the original.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // Removes one matching pair only; the length test keeps a lone quote from counting as both ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

bool ParseNumber(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The number must fill the whole text, so "12px" fails. The last test rejects negative values
  // and NaN.
  return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

bool ParseSize(std::string_view value, SizeEntry& out) {
  value = Unquote(value);
  // Empty text counts as absolute here only to avoid reading its last character; ParseNumber then
  // rejects it.
  out.absolute = value.empty() || value.back() != '%';
  if (!out.absolute) value.remove_suffix(1);
  if (!ParseNumber(value, out.value)) return false;
  // 150% is stored as the factor 1.5.
  if (!out.absolute) out.value /= 100.0f;
  return true;
}

// `name="Icon"`, `name=Icon` or `name='Icon'` among the attributes after "sprite".
bool FindSpriteName(std::string_view attrs, std::string& out) {
  // Searches a lower-case copy but cuts the name from the original, so the attribute may be in any
  // case while the sprite name keeps its own.
  std::string lower = Lower(attrs);
  size_t at = lower.find("name=");
  // The attribute must start the text or follow white space, so the tail of a longer word such as
  // "filename=" is not taken for it.
  if (at == std::string::npos || (at > 0 && !std::isspace(static_cast<unsigned char>(lower[at - 1])))) return false;
  std::string_view v = attrs.substr(at + 5);
  if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
    size_t close = v.find(v.front(), 1);
    if (close == std::string_view::npos) return false;
    v = v.substr(1, close - 1);
  } else {
    // Without a space, find returns npos, and min turns that into the full length.
    v = v.substr(0, std::min(v.find(' '), v.size()));
  }
  if (v.empty()) return false;
  out.assign(v);
  return true;
}

// Holds the open tags and writes to the caller's vector by reference, so that vector must outlive
// it.
class Parser {
public:
  explicit Parser(std::vector<RichText::Run>& out) : _out(out) { _out.clear(); }

  void Text(std::string_view s) {
    if (s.empty()) return;
    RichText::Run style;
    _stack.Apply(style);
    // Joins text to the previous run when the style is equal, so a lone '<' or a rejected tag does
    // not split a stretch of text into several runs.
    if (!_out.empty() && _out.back().kind == RichText::RunKind::Text && _out.back().SameStyle(style)) {
      _out.back().text.append(s);
      return;
    }
    style.text.assign(s);
    _out.push_back(std::move(style));
  }

  // Applies one tag (without its angle brackets); false when it is not understood.
  bool Tag(std::string_view tag) {
    // Keywords are matched in lower case, but values are cut from the trimmed original at the same
    // offsets: 5 after "size=", 6 after "color=", 7 after "sprite ".
    std::string lower = Lower(Trim(tag));
    if (lower == "/size") return Pop(_stack.sizes);
    if (lower == "/color") return Pop(_stack.colors);
    if (lower == "br") {
      Text("\n");
      return true;
    }
    if (lower.rfind("size=", 0) == 0) {
      SizeEntry e{};
      if (!ParseSize(Trim(tag).substr(5), e)) return false;
      _stack.sizes.push_back(e);
      return true;
    }
    if (lower.rfind("color=", 0) == 0) {
      Vec4 c;
      if (!RichText::ParseColor(Trim(tag).substr(6), c)) return false;
      _stack.colors.push_back(c);
      return true;
    }
    if (lower.rfind("sprite ", 0) == 0) return Sprite(Trim(tag).substr(7));
    return false;
  }

private:
  template <class V> static bool Pop(V& v) {
    if (!v.empty()) v.pop_back();
    // True even with nothing to pop: the stray close tag counts as understood and vanishes instead
    // of showing up as text.
    return true;
  }

  bool Sprite(std::string_view attrs) {
    RichText::Run run;
    if (!FindSpriteName(attrs, run.text)) return false;
    // Fills in only size and colour, so the name already stored in text survives. The sprite
    // therefore scales with the open size tags.
    _stack.Apply(run);
    run.kind = RichText::RunKind::Sprite;
    run.hasColor = false; // icons keep their own colours
    run.color = Vec4(1);
    _out.push_back(std::move(run));
    return true;
  }

  std::vector<RichText::Run>& _out;
  StyleStack _stack;
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHex(std::string_view hex, Vec4& out) {
  const bool shortForm = hex.size() == 3;
  if (!shortForm && hex.size() != 6 && hex.size() != 8) return false;
  // Alpha starts at 1 and is replaced only when a fourth pair of digits is given.
  float c[4] = {1, 1, 1, 1};
  const size_t digits = shortForm ? 1 : 2;
  for (size_t i = 0; i * digits < hex.size(); ++i) {
    int hi = Hex(hex[i * digits]);
    // The short form doubles each digit: in "F80" the 8 becomes 0x88 = 136, or about 0.53.
    int lo = shortForm ? hi : Hex(hex[i * digits + 1]);
    if (hi < 0 || lo < 0) return false;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only after every digit has passed, so a failed parse leaves the caller's colour as it
  // was.
  out = Vec4(c[0], c[1], c[2], c[3]);
  return true;
}
} // namespace

bool RichText::ParseColor(std::string_view value, Vec4& out) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1), out);
  struct Named {
    const char* name;
    Vec4 color;
  };
  static const Named names[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  std::string lower = Lower(value);
  for (const Named& n : names)
    if (lower == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

void RichText::Parse(std::string_view markup, std::vector<Run>& out) {
  Parser parser(out);
  size_t i = 0;
  while (i < markup.size()) {
    size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      parser.Text(markup.substr(i));
      break;
    }
    parser.Text(markup.substr(i, open - i));
    size_t close = markup.find('>', open + 1);
    size_t nextOpen = markup.find('<', open + 1);
    // In "a < b <br>" the first '<' meets another '<' before any '>', so it becomes text and the
    // scan resumes right after it, leaving <br> to be recognised. With no further '<', nextOpen is
    // npos, the largest value, and the test fails as intended.
    if (close == std::string_view::npos || nextOpen < close) {
      // A lone '<' is just a character.
      parser.Text(markup.substr(open, 1));
      i = open + 1;
      continue;
    }
    std::string_view tag = markup.substr(open + 1, close - open - 1);
    if (!parser.Tag(tag)) parser.Text(markup.substr(open, close - open + 1));
    i = close + 1;
  }
}

std::vector<RichText::Run> RichText::Parse(std::string_view markup) {
  std::vector<Run> out;
  Parse(markup, out);
  return out;
}

// Line breaks survive, because <br> is stored as a newline in a text run.
std::string RichText::PlainText(std::string_view markup) {
  std::string out;
  for (const Run& r : Parse(markup))
    if (r.kind == RunKind::Text) out += r.text;
  return out;
}

} // namespace engine
