/*
 * Reads and writes a design as text, one object per line: a kind word (layer, padstyle, viastyle,
 * padshape, viashape, net, pad, via) followed by key=value fields, where a value is a bare word or
 * double-quoted text. SplitLine cuts a line into its fields, FieldReader takes the fields each
 * kind knows and turns any left over into an error, and Read fills a fresh model that replaces the
 * current one only after every line has passed. Write produces lines in the same form, and the
 * Find and MultiLayer lookups scan the vectors and return the first match or null.
 */
#include "testing/DesignModel.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "zel32.h"

namespace zel::testing {
namespace {

// The name as a program reads it from the layer record: cut to the record's field and at the
// first NUL, without blanks at either end, in capitals.
std::string CleanedLayerName(const std::string& name) {
    // The cut to the field's size comes first, so a NUL beyond it is ignored; only spaces are
    // trimmed, not tabs. Example: "  multi " becomes "MULTI".
    std::string text = name.substr(0, sizeof(LayerRecord::name));
    text = text.substr(0, text.find('\0'));
    const size_t begin = text.find_first_not_of(' ');
    // A name that is empty or all spaces gives the empty string, which never equals "MULTI".
    if (begin == std::string::npos) return "";
    text = text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

using Fields = std::map<std::string, std::string>;

// Splits `kind key=value ...` into the kind and its fields; false on a malformed line.
bool SplitLine(const std::string& line, std::string& kind, Fields& fields, std::string& error) {
    size_t at = 0;
    auto skipBlanks = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
    };
    auto word = [&] {
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '=' &&
               line[at] != '\r')
            ++at;
        return line.substr(start, at - start);
    };
    skipBlanks();
    // The first word is the kind; each later token must be key=value with no blank before the '=',
    // so "id =3" fails with "expected key=value".
    kind = word();
    for (skipBlanks(); at < line.size(); skipBlanks()) {
        const std::string key = word();
        if (key.empty() || at >= line.size() || line[at] != '=') {
            error = "expected key=value";
            return false;
        }
        ++at;
        std::string value;
        // Quoted text may hold blanks and '='. Inside it a backslash may precede another
        // backslash, a double quote, or x and two hex digits giving one byte (x1f gives 31); any
        // other escape is an error.
        if (at < line.size() && line[at] == '"') {
            for (++at;; ++at) {
                if (at >= line.size()) {
                    error = "unterminated text";
                    return false;
                }
                char c = line[at];
                if (c == '"') break;
                // A backslash as the last character is kept as it is, and the next pass then
                // reports unterminated text.
                if (c == '\\' && at + 1 < line.size()) {
                    c = line[++at];
                    // The hex form needs two more characters on the line; with fewer, x is not an
                    // accepted escape and parsing fails.
                    if (c == 'x' && at + 2 < line.size()) {
                        c = static_cast<char>(std::strtoul(line.substr(at + 1, 2).c_str(),
                                                           nullptr, 16));
                        at += 2;
                    } else if (c != '\\' && c != '"') {
                        error = "unknown escape";
                        return false;
                    }
                }
                value += c;
            }
            ++at;
        } else {
            // A bare value runs to the next blank or '='; it is empty when a blank follows the '='
            // directly.
            value = word();
        }
        // A key repeated on one line is an error rather than a last-wins overwrite.
        if (!fields.emplace(key, value).second) {
            error = "field " + key + " given twice";
            return false;
        }
    }
    return true;
}

// Reads and removes the fields of one object; whatever remains is unknown.
class FieldReader {
public:
    // Both references must outlive the reader. The error string is shared with Read, so the first
    // failure from SplitLine, a field or an unknown kind is the one reported.
    FieldReader(Fields& fields, std::string& error) : fields_(fields), error_(error) {}

    void Int(const char* key, int32_t& out) {
        // Int parses through List with room for one value, so "1,2" is rejected. A missing key
        // stores 0 in out, unlike Text and List, which leave their target untouched.
        std::array<int32_t, 1> one{};
        List(key, one.data(), 1);
        out = one[0];
    }
    void Text(const char* key, std::string& out) { Take(key, out); }
    void List(const char* key, int32_t* out, size_t count) {
        std::string text;
        if (!Take(key, text)) return;
        std::istringstream in(text);
        std::string part;
        size_t n = 0;
        // Values fill out from index 0; fewer than count leave the rest as they were. For example,
        // layers=5 gives {5, 0} in ReadStyle.
        while (std::getline(in, part, ',')) {
            char* end = nullptr;
            const long value = std::strtol(part.c_str(), &end, 10);
            // Rejected are a value beyond count, an empty part such as the middle of "1,,2", and
            // any character left after the number.
            if (n >= count || part.empty() || *end != '\0') {
                Fail(std::string("bad value for ") + key);
                return;
            }
            out[n++] = static_cast<int32_t>(value);
        }
    }
    template <size_t N>
    void List(const char* key, std::array<int32_t, N>& out) {
        List(key, out.data(), N);
    }
    bool Done() {
        // Fields are kept in a std::map, so the one named is the alphabetically first leftover
        // key.
        if (error_.empty() && !fields_.empty()) Fail("unknown field " + fields_.begin()->first);
        return error_.empty();
    }

private:
    bool Take(const char* key, std::string& out) {
        const auto found = fields_.find(key);
        if (found == fields_.end()) return false;
        out = found->second;
        fields_.erase(found);
        return true;
    }
    void Fail(const std::string& message) {
        if (error_.empty()) error_ = message;
    }

    Fields& fields_;
    std::string& error_;
};

void ReadStyle(FieldReader& fields, DesignStyle& style) {
    fields.Int("id", style.id);
    fields.Text("name", style.name);
    fields.Int("hole", style.holeSize);
    fields.List("properties", style.properties);
    // Pre-zeroed so a missing or one-value layers field leaves 0 in the unfilled slots.
    int32_t layers[2] = {0, 0};
    fields.List("layers", layers, 2);
    style.firstLayerId = layers[0];
    style.secondLayerId = layers[1];
}

void ReadShape(FieldReader& fields, DesignShape& shape) {
    fields.Int("style", shape.styleId);
    fields.Int("layer", shape.layerId);
    fields.List("words", shape.words);
}

void ReadItem(FieldReader& fields, DesignItem& item) {
    fields.Int("id", item.id);
    fields.Int("style", item.styleId);
    fields.Int("net", item.netId);
    int32_t at[2] = {0, 0};
    fields.List("at", at, 2);
    item.x = at[0];
    item.y = at[1];
    fields.Int("layer", item.layerId);
}

// Escapes exactly what SplitLine decodes, plus control and non-ASCII bytes in hex, so a name
// written by Write reads back byte for byte.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

template <typename Array>
std::string Joined(const Array& values) {
    std::string out;
    // Values are joined by commas without blanks, as List reads them: {1,2,3} gives 1,2,3, and an
    // empty array gives an empty value.
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

void WriteStyle(std::ostream& out, const char* kind, const DesignStyle& style) {
    out << kind << " id=" << style.id << " name=" << Quoted(style.name)
        << " hole=" << style.holeSize << " properties=" << Joined(style.properties)
        << " layers=" << style.firstLayerId << ',' << style.secondLayerId << '\n';
}

void WriteShape(std::ostream& out, const char* kind, const DesignShape& shape) {
    out << kind << " style=" << shape.styleId << " layer=" << shape.layerId
        << " words=" << Joined(shape.words) << '\n';
}

}  // namespace

bool DesignModel::Read(std::istream& in, std::string* error) {
    DesignModel design;
    std::string line, message;
    // Numbers count every line, blank and # lines included, so an error names the line as it
    // stands in the input.
    for (int number = 1; std::getline(in, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string kind;
        Fields fields;
        // A failed SplitLine leaves its message set, which the check below turns into the result.
        if (SplitLine(line, kind, fields, message)) {
            FieldReader reader(fields, message);
            if (kind == "layer") {
                DesignLayer& layer = design.layers.emplace_back();
                reader.Int("id", layer.id);
                reader.Text("name", layer.name);
                reader.Int("kind", layer.kind);
            } else if (kind == "padstyle" || kind == "viastyle") {
                ReadStyle(reader, (kind == "padstyle" ? design.padStyles : design.viaStyles)
                                      .emplace_back());
            } else if (kind == "padshape" || kind == "viashape") {
                ReadShape(reader, (kind == "padshape" ? design.padShapes : design.viaShapes)
                                      .emplace_back());
            } else if (kind == "net") {
                DesignNet& net = design.nets.emplace_back();
                reader.Int("id", net.id);
                reader.Text("name", net.name);
            } else if (kind == "pad" || kind == "via") {
                DesignItem& item = design.items.emplace_back();
                item.kind = kind == "pad" ? DesignItem::Kind::Pad : DesignItem::Kind::Via;
                ReadItem(reader, item);
            } else {
                // The message set here survives Done, because FieldReader records only the first
                // error.
                message = "unknown kind " + kind;
            }
            reader.Done();
        }
        if (!message.empty()) {
            // error may be null; either way *this is left as it was, since the model is built in a
            // local copy.
            if (error) *error = "line " + std::to_string(number) + ": " + message;
            return false;
        }
    }
    *this = std::move(design);
    return true;
}

// Groups lines by kind in a fixed order; Read takes the kinds in any order, so it accepts this
// output.
void DesignModel::Write(std::ostream& out) const {
    for (const DesignLayer& layer : layers)
        out << "layer id=" << layer.id << " name=" << Quoted(layer.name) << " kind=" << layer.kind
            << '\n';
    for (const DesignStyle& style : padStyles) WriteStyle(out, "padstyle", style);
    for (const DesignShape& shape : padShapes) WriteShape(out, "padshape", shape);
    for (const DesignStyle& style : viaStyles) WriteStyle(out, "viastyle", style);
    for (const DesignShape& shape : viaShapes) WriteShape(out, "viashape", shape);
    for (const DesignNet& net : nets)
        out << "net id=" << net.id << " name=" << Quoted(net.name) << '\n';
    for (const DesignItem& item : items)
        out << (item.kind == DesignItem::Kind::Pad ? "pad" : "via") << " id=" << item.id
            << " style=" << item.styleId << " net=" << item.netId << " at=" << item.x << ','
            << item.y << " layer=" << item.layerId << '\n';
}

const DesignStyle* DesignModel::FindStyle(DesignItem::Kind kind, int32_t id) const {
    // Pads and vias keep separate style lists, so the same id may name one style of each; the
    // first match wins.
    for (const DesignStyle& style : kind == DesignItem::Kind::Pad ? padStyles : viaStyles)
        if (style.id == id) return &style;
    return nullptr;
}

const DesignShape* DesignModel::FindShape(DesignItem::Kind kind, int32_t styleId,
                                          int32_t layerId) const {
    for (const DesignShape& shape : kind == DesignItem::Kind::Pad ? padShapes : viaShapes)
        if (shape.styleId == styleId && shape.layerId == layerId) return &shape;
    return nullptr;
}

const DesignNet* DesignModel::FindNet(int32_t id) const {
    for (const DesignNet& net : nets)
        if (net.id == id) return &net;
    return nullptr;
}

DesignItem* DesignModel::FindItem(DesignItem::Kind kind, int32_t id) {
    for (DesignItem& item : items)
        if (item.kind == kind && item.id == id) return &item;
    return nullptr;
}

const DesignLayer* DesignModel::MultiLayer() const {
    for (const DesignLayer& layer : layers)
        if (CleanedLayerName(layer.name) == "MULTI" && layer.kind == 2) return &layer;
    return nullptr;
}

}  // namespace zel::testing
