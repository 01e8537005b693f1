/*
 * Reads INI text into groups of keys and values and writes them back. Parse cuts the bytes into
 * lines, follows the current group and hands each key with its unquoted value to SetValue, which
 * builds groups and entries in order of first appearance. ToText walks them in that order and
 * quotes just the values that Parse would otherwise change, so Quoted and Unquoted must stay each
 * other's inverse through kEscapes.
 */
#include "platform/PlainIni.h"

#include <QtGlobal>
#include <algorithm>
#include <iterator>

namespace tarvelin {

namespace {

// Keys before any group line are in this one, as in QSettings.
const QString kTopGroup = "General";

// Inside quotes: the character after a backslash, and the character it stands for.
constexpr struct {
    char written, meant;
} kEscapes[] = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'"', '"'}, {'\\', '\\'}};

// The text inside quotes, or nothing when a quote inside is not escaped
// (then the value is a plain text that happens to start and end with one).
std::optional<QString> Unquoted(QStringView inside) {
    QString out;
    out.reserve(inside.size());
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside[i];
        if (c == '"') return std::nullopt;
        const auto* escape =
            c != '\\' || i + 1 == inside.size()
                ? std::end(kEscapes)
                : std::find_if(std::begin(kEscapes), std::end(kEscapes),
                               [&](const auto& e) { return inside[i + 1] == e.written; });
        if (escape == std::end(kEscapes)) {
            out += c;  // a backslash before anything else stays, as what follows
        } else {
            out += escape->meant;
            // Skips the escaped character, so that two backslashes and an n give a backslash and
            // an n, not a line feed.
            ++i;
        }
    }
    return out;
}

QString ValueOf(QStringView written) {
    const QStringView v = written.trimmed();
    // A lone quote is too short to be a pair. The value "a" or "b" starts and ends with quotes but
    // holds bare ones inside, so it stays as written.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        if (auto inside = Unquoted(v.sliced(1, v.size() - 2))) return *inside;
    return v.toString();
}

// Whether the value would not read back as written plainly.
bool NeedsQuotes(const QString& v) {
    if (v.isEmpty()) return false;
    // ValueOf trims an unquoted value, so outer spaces need the quotes.
    if (v.front().isSpace() || v.back().isSpace()) return true;
    // Written plainly, it would lose its own quotes when read.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return true;
    return std::any_of(v.begin(), v.end(), [](QChar c) { return c == '\n' || c == '\r'; });
}

QString Quoted(const QString& v) {
    QString out = "\"";
    for (const QChar c : v) {
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [&](const auto& e) { return c == e.meant; });
        if (escape == std::end(kEscapes)) {
            out += c;
        } else {
            out += '\\';
            out += escape->written;
        }
    }
    return out + '"';
}

// Names are written unquoted: a key a=b with the value c would read back as key a with the value
// b=c.
bool IsName(const QString& name) {
    return !name.isEmpty() && name == name.trimmed() &&
           std::none_of(name.begin(), name.end(), [](QChar c) {
               return c == '\n' || c == '\r' || c == '=' || c == '[' || c == ']';
           });
}

}  // namespace

PlainIni::Group& PlainIni::GroupNamed(const QString& name) {
    for (Group& g : groups_)
        if (g.name == name) return g;
    groups_.push_back({name, {}});
    return groups_.back();
}

PlainIni PlainIni::Parse(const QByteArray& text) {
    PlainIni ini;
    QByteArrayView rest(text);
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);  // a byte order mark
    QString group = kTopGroup;
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') ++end;
        // Lines can be cut before decoding, since no byte of a multi-byte UTF-8 character equals a
        // line break.
        const QString line = QString::fromUtf8(rest.first(end)).trimmed();
        // Steps over one break character, so a CR LF pair leaves an empty line, skipped below. The
        // last line may have no break to step over.
        rest = rest.sliced(end < rest.size() ? end + 1 : end);
        if (line.isEmpty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            group = line.sliced(1, line.size() - 2).trimmed();
            continue;
        }
        // The first '=' ends the key, so a value may hold more of them.
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) continue;
        const QString key = line.first(equals).trimmed();
        if (key.isEmpty()) continue;
        // A key given twice in a group keeps its first place and takes the last value.
        ini.SetValue(group, key, ValueOf(QStringView(line).sliced(equals + 1)));
    }
    return ini;
}

// Nothing means no such key; a key with an empty value gives an empty string.
std::optional<QString> PlainIni::Value(const QString& group, const QString& key) const {
    for (const Group& g : groups_)
        if (g.name == group)
            for (const Entry& e : g.entries)
                if (e.key == key) return e.value;
    return std::nullopt;
}

void PlainIni::SetValue(const QString& group, const QString& key, const QString& value) {
    Q_ASSERT(IsName(group) && IsName(key));
    Group& g = GroupNamed(group);
    for (Entry& e : g.entries)
        if (e.key == key) {
            e.value = value;
            return;
        }
    g.entries.push_back({key, value});
}

QByteArray PlainIni::ToText() const {
    QString out;
    for (const Group& g : groups_) {
        if (!out.isEmpty()) out += '\n';
        out += '[' + g.name + "]\n";
        for (const Entry& e : g.entries)
            out += e.key + '=' + (NeedsQuotes(e.value) ? Quoted(e.value) : e.value) + '\n';
    }
    return out.toUtf8();
}

}  // namespace tarvelin
