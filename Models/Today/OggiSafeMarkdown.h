#pragma once

// Markdown of the today page and of the assistant's answers, reduced to a
// fixed set of display blocks. Inside a block only bold and italic survive:
// a styled run has no field for a link target or an image source, so nothing
// in the text can become a clickable link or a loaded image.

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace talvo::models {

// One stretch of text with its two styles.
struct StyledRun {
    QString text;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// Text divided into runs. Runs are kept merged (two neighbours never share
// their styles, no run is empty), so equal texts with equal styles compare
// equal however they were put together.
class StyledText {
public:
    StyledText() = default;
    static StyledText plain(const QString& text);

    void append(const QString& text, bool bold = false, bool italic = false);
    void append(const StyledText& other);

    const QList<StyledRun>& runs() const { return m_runs; }
    QString toPlainText() const;
    // Rich text for a QML Text: every run escaped, bold as <b>, italic as <i>,
    // line feeds as <br/>.
    QString toEscapedRichText() const;

    friend bool operator==(const StyledText&, const StyledText&) = default;

private:
    QList<StyledRun> m_runs;
};

struct OggiSafeMarkdown {
    struct Block {
        enum class Kind { heading, paragraph, bullet, numbered, quote, rule };
        Kind kind = Kind::paragraph;
        qint64 level = 0; // bullet and numbered: 0, 1 or 2
        QString marker;   // numbered: the number as written and "."
        StyledText text;  // empty for a rule

        friend bool operator==(const Block&, const Block&) = default;
    };

    // The blocks of `text` in document order; none for an empty text.
    static QList<Block> parse(const QString& text);
    // The inline pass: emphasis and strong emphasis kept, every other inline
    // syntax reduced to its text.
    static StyledText inlineText(const QString& text);
    // The inline pass as rich text for a QML Text, for texts that may carry
    // links: emphasis, strong emphasis and code spans kept; a link becomes an
    // anchor only when `opensLink` accepts its target, else its label stays
    // plain text; images give their label. Every character escaped, runs of
    // spaces kept, line feeds as <br/>; block syntax stays literal text.
    static QString inlineRichText(const QString& text, const std::function<bool(const QString&)>& opensLink);
    // The whole text as one styled text, list markers as "• ", headings in bold.
    static StyledText compactText(const QString& text);

    static bool isRuleLine(const QString& content);
    // The marker (none for an unnumbered item) and the text of a list item.
    static std::optional<std::pair<std::optional<QString>, QString>> listItem(const QString& content);
    static QString compactLine(const QString& line);
};

} // namespace talvo::models
