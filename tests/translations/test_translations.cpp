// The translations are complete: every text the sources give tr() is in the
// English and the German file, translated, with the placeholders of its
// source; nothing else is there; and lrelease finds nothing unfinished.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"

using namespace tarvelin;

namespace {

// One text's entry in a .ts file. The same type serves the catalogue that lupdate makes from the
// sources, of which the tests use only the keys and numerus.
struct Message {
    bool numerus = false;
    QString type;                  // of the translation: "", "unfinished", "vanished", "obsolete"
    // A plain message has one element here, an empty string if its translation is empty; a numerus
    // message has one for each numerusform element.
    std::vector<QString> targets;  // the translation, or its numerus forms
};
// By context, then source text.
using Catalogue = std::map<std::pair<std::string, std::string>, Message>;

// Walks the XML as a stream and gathers one message at a time in locals that outlive each round of
// the loop. A file that cannot be opened gives an empty catalogue and no failure of its own; the
// callers notice it by the texts they miss.
Catalogue ReadTs(const std::string& file) {
    Catalogue messages;
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&f);
    std::string context, source;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // Only at the closing tag are source, type and all forms known. The context stays from
            // the last name element, and a second message with the same key replaces the first.
            if (xml.isEndElement() && xml.name() == u"message")
                messages[{context, source}] = message;
            continue;
        }
        if (xml.name() == u"name") {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == u"message") {
            // The type and targets are emptied here, or the forms of the message before would be
            // carried into this one.
            message = {xml.attributes().value("numerus") == u"yes", {}, {}};
        } else if (xml.name() == u"source") {
            source = xml.readElementText().toStdString();
        } else if (xml.name() == u"translation") {
            message.type = xml.attributes().value("type").toString();
            // The text of a numerus message lies in child elements, on which readElementText()
            // would raise an error. So the reader goes on, and later rounds of the loop pick up
            // each numerusform.
            if (!message.numerus) message.targets.push_back(xml.readElementText());
        } else if (xml.name() == u"numerusform") {
            message.targets.push_back(xml.readElementText());
        }
    }
    // A parse error also makes atEnd() true, so the loop may have ended early, with only the
    // messages before the error collected.
    EXPECT_FALSE(xml.hasError()) << file << ": " << xml.errorString().toStdString();
    return messages;
}

// Empty parts are dropped: "a::b" split by ':' gives "a" and "b". When no separator is left,
// find() returns npos, which is cut to the list's size, so the last part ends there.
std::vector<std::string> Split(const std::string& list, char by) {
    std::vector<std::string> parts;
    for (size_t from = 0; from <= list.size();) {
        const size_t to = std::min(list.find(by, from), list.size());
        if (to > from) parts.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return parts;
}

// The placeholders of a text: %1 .. %99 and %n.
std::multiset<QString> Placeholders(const QString& text) {
    // The digits are matched greedily, so %10 is one placeholder and not %1 before a 0. The
    // multiset lets a translation change their order but not drop or repeat one: "%2: %1" matches
    // "%1 of %2", "%1 of %1" does not.
    static const QRegularExpression placeholder("%(\\d+|n)");
    std::multiset<QString> found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) found.insert(it.next().captured());
    return found;
}

// lupdate runs once for the suite, and the tests then only read the shared sources_.
class Translations : public testing::Test {
  protected:
    // The texts of the sources as they stand now, as lupdate finds them.
    static void SetUpTestSuite() {
        fixture::TempDir dir;
        const std::string fresh = (dir.path() / "fresh_de.ts").string();
        // The "@" makes lupdate read the names of the source files from the list file.
        const fixture::ToolRun run = fixture::RunTool(
            TARVELIN_LUPDATE, {"-no-obsolete", "-locations", "none", "-source-language", "ru_RU",
                               std::string("@") + TARVELIN_TRANSLATED_SOURCES_LIST, "-ts", fresh});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        sources_ = ReadTs(fresh);
    }
    static Catalogue sources_;
};
Catalogue Translations::sources_;

TEST_F(Translations, EveryTextIsTranslatedWithItsPlaceholders) {
    // Guards against a run of lupdate that succeeds but sees hardly any sources, which would leave
    // little to compare.
    ASSERT_GT(sources_.size(), 30u) << "lupdate found too few texts in the sources";
    for (const std::string& ts : Split(TARVELIN_TS_FILES, ':')) {
        SCOPED_TRACE(ts);
        const Catalogue translated = ReadTs(ts);
        for (const auto& [key, source] : sources_) {
            const auto& [context, text] = key;
            const auto found = translated.find(key);
            // This has to be an ASSERT, since found is dereferenced next; it ends the test at the
            // first missing text.
            ASSERT_NE(found, translated.end()) << context << ": \"" << text << "\" is missing";
            const Message& m = found->second;
            EXPECT_TRUE(m.type.isEmpty())
                << context << ": \"" << text << "\" is " << m.type.toStdString();
            EXPECT_EQ(m.numerus, source.numerus) << text;
            EXPECT_EQ(m.targets.size(), source.numerus ? 2u : 1u)
                << text;  // English and German: one and many
            for (const QString& target : m.targets) {
                EXPECT_FALSE(target.trimmed().isEmpty()) << context << ": \"" << text << "\"";
                // Each form is held to the source text, so both forms of a numerus message must
                // keep %n, the singular too.
                EXPECT_EQ(Placeholders(target), Placeholders(QString::fromStdString(text)))
                    << text << " -> " << target.toStdString();
            }
        }
        // Nothing that the sources no longer say.
        for (const auto& [key, message] : translated)
            EXPECT_TRUE(sources_.count(key)) << key.first << ": \"" << key.second << "\" is stale";
    }
}

TEST_F(Translations, LreleaseFindsNothingUnfinished) {
    for (const std::string& ts : Split(TARVELIN_TS_FILES, ':')) {
        SCOPED_TRACE(ts);
        fixture::TempDir dir;
        const fixture::ToolRun run =
            fixture::RunTool(TARVELIN_LRELEASE, {ts, "-qm", (dir.path() / "out.qm").string()});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        // For 40 texts the line looked for is "Generated 40 translation(s) (40 finished and 0
        // unfinished)". A text too many, too few or unfinished changes one of the numbers.
        const std::string all = std::to_string(sources_.size());
        std::string summary = "Generated ";
        summary.append(all)
            .append(" translation(s) (")
            .append(all)
            .append(" finished and 0 unfinished)");
        EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;
    }
}

}  // namespace
