#include "ratings/xmp_packet_edit.h"

#include <algorithm>
#include <vector>

namespace picsort::ratings {

namespace {

constexpr std::string_view kRdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kDeclarationPrefix = "xmlns:";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool endsName(char c) { return isSpace(c) || c == '=' || c == '>' || c == '/' || c == '<' || c == '"' || c == '\''; }

struct Attribute {
  std::size_t spaceBegin = 0;  // the whitespace before its name
  std::size_t begin = 0;       // its name
  std::size_t valueBegin = 0;  // inside the quotes
  std::size_t valueEnd = 0;    // at the closing quote
  std::string_view name;
  char quote = '"';
};

bool declaresNamespace(const Attribute& attribute) {
  return attribute.name == "xmlns" || attribute.name.starts_with(kDeclarationPrefix);
}

// A start tag or an empty-element tag.
struct Tag {
  std::size_t begin = 0;          // at '<'
  std::size_t attributesEnd = 0;  // past the last attribute, else past the name
  std::size_t closeBegin = 0;     // at its "/>" or ">"
  std::size_t end = 0;            // past '>'
  std::string_view name;
  std::vector<Attribute> attributes;
  bool empty = false;
};

struct Binding {
  std::string_view prefix;  // empty for the default namespace
  std::string_view uri;
};

struct Name {
  std::string_view uri;  // empty for an attribute without a prefix
  std::string_view local;
  bool operator==(const Name&) const = default;
};

enum class Role { Other, Rdf, Description, Property };

struct Frame {
  std::string_view name;
  Role role = Role::Other;
  std::size_t bindingsBegin = 0;  // where its own namespace bindings start in the scope
};

// Where the property stands: an attribute of a top-level rdf:Description or an element in it.
struct Found {
  bool element = false;
  Attribute attribute;         // the attribute form
  Tag tag;                     // the element form: its start tag
  std::size_t contentEnd = 0;  // the element form: at its end tag
  std::size_t end = 0;         // the element form: past its end tag
};

// An rdf:Description directly inside rdf:RDF, where the properties of the resource stand.
struct Description {
  Tag tag;
  std::string_view prefix;     // a prefix its scope binds to the namespace; empty when none does
  bool declares = false;       // the tag itself binds that prefix
  std::vector<Binding> scope;  // every binding in its scope, its own last
};

// The tags of a packet, read with their namespaces, and where the property and the descriptions stand.
class PacketScan {
 public:
  PacketScan(std::string_view text, std::string_view property) : text_(text), property_(property) {}

  // False for text this reading does not follow, or that is no well-formed XML.
  bool run() {
    if (text_.find('\0') != std::string_view::npos) return false;  // UTF-16 or UTF-32
    std::size_t pos = 0;
    for (std::size_t lt; (lt = text_.find('<', pos)) != std::string_view::npos;) {
      const std::string_view rest = text_.substr(lt);
      if (rest.starts_with("<!--")) {
        pos = past(lt + 4, "-->");
      } else if (rest.starts_with("<![CDATA[")) {
        pos = past(lt + 9, "]]>");
      } else if (rest.starts_with("<!")) {
        return false;  // a document type declaration may define entities that change the text's meaning
      } else if (rest.starts_with("<?")) {
        pos = past(lt + 2, "?>");
      } else if (rest.starts_with("</")) {
        pos = closeTag(lt);
      } else {
        Tag tag;
        if (!readTag(lt, tag) || !open(tag)) return false;
        pos = tag.end;
      }
      if (pos == std::string_view::npos) return false;
    }
    return frames_.empty();
  }

  std::vector<Description> descriptions;
  std::vector<Found> found;

 private:
  // Past the first `token` from `from`; npos when there is none.
  std::size_t past(std::size_t from, std::string_view token) const {
    const std::size_t at = text_.find(token, from);
    return at == std::string_view::npos ? at : at + token.size();
  }

  std::size_t skipSpace(std::size_t at) const {
    while (at < text_.size() && isSpace(text_[at])) ++at;
    return at;
  }

  std::size_t nameEnd(std::size_t at) const {
    while (at < text_.size() && !endsName(text_[at])) ++at;
    return at;
  }

  bool readTag(std::size_t begin, Tag& tag) const {
    tag.begin = begin;
    std::size_t at = nameEnd(begin + 1);
    if (at == begin + 1) return false;
    tag.name = text_.substr(begin + 1, at - begin - 1);
    tag.attributesEnd = at;
    for (;;) {
      const std::size_t space = at;
      at = skipSpace(at);
      if (at >= text_.size()) return false;
      if (text_[at] == '>' || text_.substr(at).starts_with("/>")) {
        tag.empty = text_[at] == '/';
        tag.closeBegin = at;
        tag.end = at + (tag.empty ? 2 : 1);
        return true;
      }
      if (space == at) return false;
      Attribute attribute;
      attribute.spaceBegin = space;
      attribute.begin = at;
      at = nameEnd(at);
      if (at == attribute.begin) return false;
      attribute.name = text_.substr(attribute.begin, at - attribute.begin);
      at = skipSpace(at);
      if (at >= text_.size() || text_[at] != '=') return false;
      at = skipSpace(at + 1);
      if (at >= text_.size() || (text_[at] != '"' && text_[at] != '\'')) return false;
      attribute.quote = text_[at];
      attribute.valueBegin = at + 1;
      attribute.valueEnd = text_.find(attribute.quote, attribute.valueBegin);
      if (attribute.valueEnd == std::string_view::npos) return false;
      at = attribute.valueEnd + 1;
      tag.attributesEnd = at;
      tag.attributes.push_back(attribute);
    }
  }

  // The namespace and local name of `qualified`; false for a prefix no scope binds.
  bool resolve(std::string_view qualified, bool element, Name& name) const {
    const std::size_t colon = qualified.find(':');
    const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
    name.local = colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
    name.uri = {};
    if (prefix.empty() && !element) return true;
    if (prefix == "xml") {
      name.uri = kXmlNamespace;
      return true;
    }
    const auto binding =
        std::find_if(scope_.rbegin(), scope_.rend(), [&](const Binding& b) { return b.prefix == prefix; });
    if (binding != scope_.rend()) name.uri = binding->uri;
    return binding != scope_.rend() || prefix.empty();
  }

  // The innermost prefix bound to the namespace of the property and not bound again further in.
  std::string_view basicPrefix() const {
    for (auto binding = scope_.rbegin(); binding != scope_.rend(); ++binding) {
      if (binding->prefix.empty() || binding->uri != kXmpBasicNamespace) continue;
      const bool shadowed =
          std::any_of(scope_.rbegin(), binding, [&](const Binding& b) { return b.prefix == binding->prefix; });
      if (!shadowed) return binding->prefix;
    }
    return {};
  }

  bool open(const Tag& tag) {
    const std::size_t bindingsBegin = scope_.size();
    for (const Attribute& attribute : tag.attributes) {
      if (!declaresNamespace(attribute)) continue;
      const std::string_view prefix =
          attribute.name == "xmlns" ? std::string_view() : attribute.name.substr(kDeclarationPrefix.size());
      // An empty prefix, one with a colon, and a new binding of xml or xmlns are not XML.
      if (attribute.name != "xmlns" &&
          (prefix.empty() || prefix.find(':') != std::string_view::npos || prefix == "xml" || prefix == "xmlns"))
        return false;
      scope_.push_back({prefix, text_.substr(attribute.valueBegin, attribute.valueEnd - attribute.valueBegin)});
    }
    Name name;
    if (!resolve(tag.name, true, name)) return false;
    const Role parent = frames_.empty() ? Role::Other : frames_.back().role;
    Role role = Role::Other;
    if (parent == Role::Property) return false;  // the property holds more than a text: a structure or an array
    if (name == Name{kRdfNamespace, "RDF"}) {
      role = Role::Rdf;
    } else if (parent == Role::Rdf) {
      if (name != Name{kRdfNamespace, "Description"}) return false;  // a typed node, which this edit does not follow
      role = Role::Description;
      if (!openDescription(tag)) return false;
    } else if (parent == Role::Description && name == Name{kXmpBasicNamespace, property_}) {
      // Qualifiers or a resource value make it more than a simple text.
      if (!std::all_of(tag.attributes.begin(), tag.attributes.end(), declaresNamespace)) return false;
      role = Role::Property;
      Found element;
      element.element = true;
      element.tag = tag;
      element.contentEnd = tag.closeBegin;
      element.end = tag.end;
      found.push_back(element);
    }
    if (tag.empty) {
      scope_.resize(bindingsBegin);
    } else {
      frames_.push_back({tag.name, role, bindingsBegin});
    }
    return true;
  }

  bool openDescription(const Tag& tag) {
    Description description;
    description.tag = tag;
    description.prefix = basicPrefix();
    description.scope = scope_;
    for (const Attribute& attribute : tag.attributes) {
      Name name;
      if (declaresNamespace(attribute)) {
        description.declares =
            description.declares || (!description.prefix.empty() && attribute.name.starts_with(kDeclarationPrefix) &&
                                     attribute.name.substr(kDeclarationPrefix.size()) == description.prefix);
      } else if (!resolve(attribute.name, false, name)) {
        return false;
      } else if (name == Name{kXmpBasicNamespace, property_}) {
        Found attributeForm;
        attributeForm.attribute = attribute;
        found.push_back(attributeForm);
      }
    }
    descriptions.push_back(std::move(description));
    return true;
  }

  // Reads the end tag at `begin`; past it, npos when it ends no open element.
  std::size_t closeTag(std::size_t begin) {
    const std::size_t nameBegin = begin + 2;
    const std::size_t nameStop = nameEnd(nameBegin);
    const std::size_t end = skipSpace(nameStop);
    if (end >= text_.size() || text_[end] != '>' || frames_.empty()) return std::string_view::npos;
    const Frame frame = frames_.back();
    if (frame.name != text_.substr(nameBegin, nameStop - nameBegin)) return std::string_view::npos;
    if (frame.role == Role::Property) {
      found.back().contentEnd = begin;
      found.back().end = end + 1;
    }
    scope_.resize(frame.bindingsBegin);
    frames_.pop_back();
    return end + 1;
  }

  std::string_view text_;
  std::string_view property_;
  std::vector<Binding> scope_;
  std::vector<Frame> frames_;
};

struct Edit {
  std::size_t begin;
  std::size_t end;
  std::string text;
};

// `value` as XML text; inside an attribute quoted with `quote` that quote is escaped as well.
std::string escaped(std::string_view value, char quote) {
  std::string text;
  for (const char c : value) {
    if (c == '&') {
      text += "&amp;";
    } else if (c == '<') {
      text += "&lt;";
    } else if (c == '>') {
      text += "&gt;";
    } else if (c == '"' && quote == '"') {
      text += "&quot;";
    } else if (c == '\'' && quote == '\'') {
      text += "&apos;";
    } else {
      text += c;
    }
  }
  return text;
}

// Takes the element [begin, end) out: with its line when it stands alone on one, else with the space before it.
Edit removal(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t lineBegin = begin;
  while (lineBegin > 0 && (text[lineBegin - 1] == ' ' || text[lineBegin - 1] == '\t')) --lineBegin;
  std::size_t lineEnd = end;
  while (lineEnd < text.size() && (text[lineEnd] == ' ' || text[lineEnd] == '\t' || text[lineEnd] == '\r')) ++lineEnd;
  if ((lineBegin == 0 || text[lineBegin - 1] == '\n') && lineEnd < text.size() && text[lineEnd] == '\n')
    return {lineBegin, lineEnd + 1, {}};
  std::size_t spaceBegin = begin;
  while (spaceBegin > 0 && isSpace(text[spaceBegin - 1])) --spaceBegin;
  return {spaceBegin, end, {}};
}

// "xmp", else "xmp1", "xmp2" …: the first that `scope` does not bind already.
std::string freePrefix(const std::vector<Binding>& scope) {
  for (int n = 0;; ++n) {
    const std::string prefix = n == 0 ? std::string("xmp") : "xmp" + std::to_string(n);
    if (std::none_of(scope.begin(), scope.end(), [&](const Binding& b) { return b.prefix == prefix; })) return prefix;
  }
}

// The edits that give `description` the property as a new attribute, laid out as its last attribute is.
std::vector<Edit> insertion(std::string_view text, const Description& description, std::string_view name,
                            std::string_view value) {
  const Tag& tag = description.tag;
  std::string space = " ";
  char quote = '"';
  if (!tag.attributes.empty()) {
    const Attribute& last = tag.attributes.back();
    space = text.substr(last.spaceBegin, last.begin - last.spaceBegin);
    quote = last.quote;
  }
  std::vector<Edit> edits;
  std::string prefix(description.prefix);
  if (prefix.empty()) {
    prefix = freePrefix(description.scope);
    // After the tag's last namespace declaration, where a reader looks for it.
    std::size_t at = tag.attributesEnd;
    std::string declarationSpace = space;
    for (const Attribute& attribute : tag.attributes) {
      if (!declaresNamespace(attribute)) continue;
      at = attribute.valueEnd + 1;
      declarationSpace = text.substr(attribute.spaceBegin, attribute.begin - attribute.spaceBegin);
    }
    edits.push_back({at, at,
                     declarationSpace + std::string(kDeclarationPrefix) + prefix + "=" + quote +
                         std::string(kXmpBasicNamespace) + quote});
  }
  edits.push_back({tag.attributesEnd, tag.attributesEnd,
                   space + prefix + ":" + std::string(name) + "=" + quote + escaped(value, quote) + quote});
  return edits;
}

}  // namespace

std::optional<std::string> setBasicProperty(std::string_view packet, std::string_view name, std::string_view value) {
  PacketScan scan(packet, name);
  if (!scan.run() || scan.found.size() > 1) return std::nullopt;
  std::vector<Edit> edits;
  if (scan.found.size() == 1) {
    const Found& found = scan.found.front();
    if (!found.element) {
      const Attribute& attribute = found.attribute;
      if (value.empty()) {
        edits.push_back({attribute.spaceBegin, attribute.valueEnd + 1, {}});
      } else {
        edits.push_back({attribute.valueBegin, attribute.valueEnd, escaped(value, attribute.quote)});
      }
    } else if (value.empty()) {
      edits.push_back(removal(packet, found.tag.begin, found.end));
    } else if (found.tag.empty) {
      edits.push_back(
          {found.tag.closeBegin, found.tag.end, ">" + escaped(value, 0) + "</" + std::string(found.tag.name) + ">"});
    } else {
      edits.push_back({found.tag.end, found.contentEnd, escaped(value, 0)});
    }
  } else if (!value.empty()) {
    if (scan.descriptions.empty()) return std::nullopt;
    const auto declaring = std::find_if(scan.descriptions.begin(), scan.descriptions.end(),
                                        [](const Description& d) { return d.declares; });
    edits =
        insertion(packet, declaring != scan.descriptions.end() ? *declaring : scan.descriptions.front(), name, value);
  }

  // Edits at one place go in the order made.
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  std::string result;
  result.reserve(packet.size() + 128);
  std::size_t copied = 0;
  for (const Edit& edit : edits) {
    result.append(packet.substr(copied, edit.begin - copied));
    result += edit.text;
    copied = edit.end;
  }
  result.append(packet.substr(copied));
  return result;
}

}  // namespace picsort::ratings
