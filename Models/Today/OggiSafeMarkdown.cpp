/*
 * Turns Markdown into display blocks or inline text with a few styles, using md4c for inline
 * syntax and its own line reader for blocks. parse gathers lines into an open paragraph, quote or
 * list item and sends the joined text through inlineText, while compactText rewrites and parses
 * one line at a time. Both inline passes go through safeMarkdownParseInline, whose callbacks write
 * into a state object made for that one call. The styled pass counts open spans and builds runs;
 * the rich pass writes tags directly and asks the caller about link targets. When md4c fails, both
 * passes return the input without styles.
 */
#include "Models/Today/OggiSafeMarkdown.h"

#include "Support/TextRules.h"

#include <QByteArray>
#include <QStringList>

#include <md4c.h>

namespace talvo::models {

StyledText StyledText::plain(const QString& text)
{
    StyledText result;
    result.append(text);
    return result;
}

// Extends the last run when both styles match. Bold "a" then bold "b" leaves one run "ab"; a plain
// "c" after that starts a second run.
void StyledText::append(const QString& text, bool bold, bool italic)
{
    if (text.isEmpty())
        return;
    if (!m_runs.isEmpty() && m_runs.last().bold == bold && m_runs.last().italic == italic) {
        m_runs.last().text += text;
        return;
    }
    m_runs.append(StyledRun{text, bold, italic});
}

void StyledText::append(const StyledText& other)
{
    // Goes through the styled append, not a plain list copy, so that the first run of the other
    // text can merge with the last one here.
    for (const StyledRun& run : other.m_runs)
        append(run.text, run.bold, run.italic);
}

QString StyledText::toPlainText() const
{
    QString result;
    for (const StyledRun& run : m_runs)
        result += run.text;
    return result;
}

QString StyledText::toEscapedRichText() const
{
    QString result;
    for (const StyledRun& run : m_runs) {
        // Escaping comes first: done after the tags were added, it would turn the line breaks and
        // the style tags into visible text.
        QString text = run.text.toHtmlEscaped();
        text.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        if (run.italic)
            text = QLatin1String("<i>") + text + QLatin1String("</i>");
        if (run.bold)
            text = QLatin1String("<b>") + text + QLatin1String("</b>");
        result += text;
    }
    return result;
}

namespace {

// Every line given to the inline parser starts with this character, so that no
// line can open a block (heading, list, quote, code, HTML, link definition):
// only inline syntax is read. A no-break space is Unicode white space for the
// emphasis rules, as a true line start is, but no block indentation.
constexpr char16_t safeMarkdownLineGuard = u'\u00A0';

struct SafeMarkdownInlineState {
    StyledText result;
    // Counts, not flags, because spans of one kind can nest: in "**a __b__ c**" the inner span
    // closes while "c" must stay bold.
    int strong = 0;
    int emphasis = 0;
    bool atLineStart = true;
    bool seenBlock = false;

    void add(QString text)
    {
        // The guard arrives with the first text of a line, so just one leading no-break space is
        // removed there. One typed by the writer right after it survives.
        if (atLineStart && !text.isEmpty()) {
            if (text.front() == safeMarkdownLineGuard)
                text.remove(0, 1);
            atLineStart = false;
        }
        result.append(text, strong > 0, emphasis > 0);
    }
    void lineBreak()
    {
        // The break takes the styles open at that point, so a bold phrase over two lines stays a
        // single run.
        result.append(QStringLiteral("\n"), strong > 0, emphasis > 0);
        atLineStart = true;
    }
};

// The few entities that plain text uses; any other stays as typed.
QString safeMarkdownEntity(const QString& entity)
{
    if (entity.startsWith(QLatin1String("&#")) && entity.endsWith(QLatin1Char(';'))) {
        const bool hex = entity.size() > 3 && (entity.at(2) == QLatin1Char('x') || entity.at(2) == QLatin1Char('X'));
        bool ok = false;
        // Cuts off the prefix and the semicolon: "&#233;" is 6 long, so mid(2, 3) gives "233" in
        // base 10; "&#xE9;" gives mid(3, 2), "E9" in base 16. Both are 233.
        const uint code = entity.mid(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates and values past the Unicode range are not characters that text can
        // hold, so they become the replacement character.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString(QChar(0xFFFD));
        const char32_t scalar = code;
        // A scalar above 0xFFFF needs two UTF-16 units, which one QChar cannot hold.
        return QString::fromUcs4(&scalar, 1);
    }
    static const QList<std::pair<QLatin1String, char16_t>> named{
        {QLatin1String("&amp;"), u'&'},    {QLatin1String("&lt;"), u'<'},     {QLatin1String("&gt;"), u'>'},
        {QLatin1String("&quot;"), u'"'},   {QLatin1String("&apos;"), u'\''},  {QLatin1String("&nbsp;"), u'\u00A0'},
        {QLatin1String("&euro;"), u'€'},   {QLatin1String("&egrave;"), u'è'}, {QLatin1String("&eacute;"), u'é'},
        {QLatin1String("&agrave;"), u'à'}, {QLatin1String("&ograve;"), u'ò'}, {QLatin1String("&ugrave;"), u'ù'},
        {QLatin1String("&igrave;"), u'ì'}, {QLatin1String("&hellip;"), u'…'}, {QLatin1String("&mdash;"), u'—'},
        {QLatin1String("&ndash;"), u'–'},
    };
    for (const auto& [name, character] : named) {
        if (entity == name)
            return QString(QChar(character));
    }
    return entity;
}

// Every block after the first starts on a new line; the text callbacks are
// shared by the styled and the rich-text pass.
template <class State>
int safeMarkdownEnterBlock(MD_BLOCKTYPE type, void*, void* userdata)
{
    auto* state = static_cast<State*>(userdata);
    // The document block encloses the others. Counting it as seen would put a line break before
    // the first paragraph.
    if (type != MD_BLOCK_DOC) {
        if (state->seenBlock)
            state->lineBreak();
        state->seenBlock = true;
    }
    // Any value other than 0 from a callback makes md_parse stop and return it, which the callers
    // treat as failure.
    return 0;
}

// Nothing is written at a block's end. The break comes with the next block's start, so the result
// gets no trailing one.
int safeMarkdownLeaveBlock(MD_BLOCKTYPE, void*, void*) { return 0; }

// Span kinds other than strong and emphasis change no count, so "~~old~~" comes out as "old" in
// the style already open.
int safeMarkdownEnterSpan(MD_SPANTYPE type, void*, void* userdata)
{
    auto* state = static_cast<SafeMarkdownInlineState*>(userdata);
    // Links and images give only their label text: the target and the source
    // are in the span's detail, which is never read.
    if (type == MD_SPAN_STRONG)
        ++state->strong;
    else if (type == MD_SPAN_EM)
        ++state->emphasis;
    return 0;
}

int safeMarkdownLeaveSpan(MD_SPANTYPE type, void*, void* userdata)
{
    auto* state = static_cast<SafeMarkdownInlineState*>(userdata);
    if (type == MD_SPAN_STRONG)
        --state->strong;
    else if (type == MD_SPAN_EM)
        --state->emphasis;
    return 0;
}

template <class State>
int safeMarkdownText(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* userdata)
{
    auto* state = static_cast<State*>(userdata);
    // md4c passes a pointer into its buffer with a length in bytes and no terminating zero, so the
    // size must be given.
    const QString piece = QString::fromUtf8(text, qsizetype(size));
    switch (type) {
    case MD_TEXT_BR:
    // A soft break is a single line feed in the source. Showing it as a break keeps the lines as
    // typed, where Markdown would usually join them.
    case MD_TEXT_SOFTBR:
        state->lineBreak();
        break;
    case MD_TEXT_NULLCHAR:
        state->add(QString(QChar(0xFFFD)));
        break;
    case MD_TEXT_ENTITY:
        state->add(safeMarkdownEntity(piece));
        break;
    // Ordinary text and the content of code spans both land here and are added as they are.
    default:
        state->add(piece);
        break;
    }
    return 0;
}

// The text with the guard at the start of every line, as UTF-8 for the parser.
QByteArray safeMarkdownGuarded(const QString& text)
{
    QString guarded;
    guarded.reserve(text.size() + 16);
    guarded += QChar(safeMarkdownLineGuard);
    // A text with n line feeds gets n + 1 guards, and an empty text still gets one. Blank lines
    // thus hold a character and do not split the paragraph.
    for (QChar c : text) {
        guarded += c;
        if (c == QLatin1Char('\n'))
            guarded += QChar(safeMarkdownLineGuard);
    }
    return guarded.toUtf8();
}

// The rich-text pass: tags only for the spans it knows, an anchor only for a
// target the caller accepts; the anchors opened are remembered per link so
// that each closing matches its opening.
struct SafeMarkdownRichState {
    // Points at the caller's function, so the state must not outlive the inlineRichText call that
    // set it.
    const std::function<bool(const QString&)>* opensLink = nullptr;
    QString html;
    QList<bool> anchors;
    bool atLineStart = true;
    bool seenBlock = false;

    void add(QString text)
    {
        if (atLineStart && !text.isEmpty()) {
            if (text.front() == safeMarkdownLineGuard)
                text.remove(0, 1);
            atLineStart = false;
        }
        // Entities are decoded before they reach this point, so a less-than sign written as an
        // entity is escaped again and cannot start a tag.
        html += text.toHtmlEscaped();
    }
    void lineBreak()
    {
        html += QStringLiteral("<br/>");
        atLineStart = true;
    }
};

int safeMarkdownRichEnterSpan(MD_SPANTYPE type, void* detail, void* userdata)
{
    auto* state = static_cast<SafeMarkdownRichState*>(userdata);
    switch (type) {
    case MD_SPAN_STRONG:
        state->html += QStringLiteral("<b>");
        break;
    case MD_SPAN_EM:
        state->html += QStringLiteral("<i>");
        break;
    case MD_SPAN_CODE:
        state->html += QStringLiteral("<code>");
        break;
    case MD_SPAN_A: {
        // The detail has this type for link spans only, so the cast must stay inside this case.
        const auto* link = static_cast<const MD_SPAN_A_DETAIL*>(detail);
        const QString target = QString::fromUtf8(link->href.text, qsizetype(link->href.size));
        const bool opens = !target.isEmpty() && (*state->opensLink)(target);
        if (opens)
            state->html += QStringLiteral("<a href=\"") + target.toHtmlEscaped() + QStringLiteral("\">");
        // Refused links are recorded too. Without that entry, the closing call would find the list
        // out of step and could close an anchor that was never opened.
        state->anchors.append(opens);
        break;
    }
    // Images and strikethrough add no tag; their inner text still arrives through the text
    // callback.
    default:
        break;
    }
    return 0;
}

int safeMarkdownRichLeaveSpan(MD_SPANTYPE type, void*, void* userdata)
{
    auto* state = static_cast<SafeMarkdownRichState*>(userdata);
    switch (type) {
    case MD_SPAN_STRONG:
        state->html += QStringLiteral("</b>");
        break;
    case MD_SPAN_EM:
        state->html += QStringLiteral("</i>");
        break;
    case MD_SPAN_CODE:
        state->html += QStringLiteral("</code>");
        break;
    case MD_SPAN_A:
        if (!state->anchors.isEmpty() && state->anchors.takeLast())
            state->html += QStringLiteral("</a>");
        break;
    default:
        break;
    }
    return 0;
}

// The list item being read: its level, its number marker if it has one, and its text lines until
// closeItem turns them into a block.
struct SafeMarkdownListLines {
    qint64 level = 0;
    std::optional<QString> marker;
    QStringList lines;
};

} // namespace

namespace {

// Parses the guarded text inline only into the state, with the pass's own
// span callbacks; false when the parser gave up.
template <class State>
bool safeMarkdownParseInline(const QString& text, State& state, int (*enterSpan)(MD_SPANTYPE, void*, void*),
                             int (*leaveSpan)(MD_SPANTYPE, void*, void*))
{
    const QByteArray utf8 = safeMarkdownGuarded(text);
    MD_PARSER parser{};
    parser.abi_version = 0;
    // Raw HTML stays text; no extension that finds links in bare text.
    parser.flags = MD_FLAG_NOHTML | MD_FLAG_STRIKETHROUGH;
    parser.enter_block = safeMarkdownEnterBlock<State>;
    parser.leave_block = safeMarkdownLeaveBlock;
    // The span callbacks cast the user data to one fixed state type, so the pair passed in must be
    // the one written for State. The compiler cannot check this through the void pointer.
    parser.enter_span = enterSpan;
    parser.leave_span = leaveSpan;
    parser.text = safeMarkdownText<State>;
    return md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &state) == 0;
}

} // namespace

StyledText OggiSafeMarkdown::inlineText(const QString& text)
{
    SafeMarkdownInlineState state;
    // After a failure the state may hold part of the text, so it is dropped and the whole input is
    // used.
    if (!safeMarkdownParseInline(text, state, safeMarkdownEnterSpan, safeMarkdownLeaveSpan))
        return StyledText::plain(text);
    return state.result;
}

QString OggiSafeMarkdown::inlineRichText(const QString& text, const std::function<bool(const QString&)>& opensLink)
{
    SafeMarkdownRichState state;
    state.opensLink = &opensLink;
    QString body;
    if (safeMarkdownParseInline(text, state, safeMarkdownRichEnterSpan, safeMarkdownRichLeaveSpan))
        body = state.html;
    else
        body = text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    // Runs of spaces as typed: rich text would fold them into one.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + body + QStringLiteral("</span>");
}

// True for three or more of the same mark, with spaces between them ignored: "- - -" becomes "---"
// and passes, while "--" and "-*-" do not.
bool OggiSafeMarkdown::isRuleLine(const QString& content)
{
    QString compact = content;
    compact.remove(QLatin1Char(' '));
    if (compact.size() < 3)
        return false;
    const QChar first = compact.front();
    if (first != QLatin1Char('-') && first != QLatin1Char('*') && first != QLatin1Char('_'))
        return false;
    for (QChar c : compact) {
        if (c != first)
            return false;
    }
    return true;
}

// Expects content without leading blanks. "12) Call" has two digits and gives the marker "12."
// with the text "Call"; "1.5 kg" is refused because no space follows the point.
std::optional<std::pair<std::optional<QString>, QString>> OggiSafeMarkdown::listItem(const QString& content)
{
    static const QStringList bullets{QStringLiteral("- "), QStringLiteral("* "), QStringLiteral("+ "),
                                     QStringLiteral("\u2022 ")};
    for (const QString& bullet : bullets) {
        if (content.startsWith(bullet))
            return std::pair{std::optional<QString>(), content.mid(2)};
    }
    qsizetype digits = 0;
    while (digits < content.size() && content.at(digits).isNumber())
        ++digits;
    // At most three digits, so a line opening with a year such as "2024. " stays text. The size
    // test also protects the reads of the delimiter and the space after it.
    if (digits < 1 || digits > 3 || digits + 1 >= content.size())
        return std::nullopt;
    const QChar delimiter = content.at(digits);
    if ((delimiter != QLatin1Char('.') && delimiter != QLatin1Char(')')) || content.at(digits + 1) != QLatin1Char(' '))
        return std::nullopt;
    return std::pair{std::optional<QString>(content.left(digits) + QLatin1Char('.')), content.mid(digits + 2)};
}

QList<OggiSafeMarkdown::Block> OggiSafeMarkdown::parse(const QString& text)
{
    QList<Block> result;
    if (text.isEmpty())
        return result;
    // At most one of these three is open at a time, since each branch that adds to one closes the
    // others first. Blocks therefore come out in document order.
    QStringList paragraph;
    QStringList quote;
    std::optional<SafeMarkdownListLines> item;

    const auto closeParagraph = [&] {
        if (!paragraph.isEmpty())
            result.append(Block{Block::Kind::paragraph, 0, {}, inlineText(paragraph.join(QLatin1Char('\n')))});
        paragraph.clear();
    };
    const auto closeQuote = [&] {
        if (!quote.isEmpty())
            result.append(Block{Block::Kind::quote, 0, {}, inlineText(quote.join(QLatin1Char('\n')))});
        quote.clear();
    };
    const auto closeItem = [&] {
        if (!item)
            return;
        // Item lines are joined with a space and flow as one line, unlike paragraph and quote
        // lines, which keep their breaks.
        const StyledText itemText = inlineText(item->lines.join(QLatin1Char(' ')));
        if (item->marker)
            result.append(Block{Block::Kind::numbered, item->level, *item->marker, itemText});
        else
            result.append(Block{Block::Kind::bullet, item->level, {}, itemText});
        item.reset();
    };
    const auto closeAll = [&] {
        closeParagraph();
        closeQuote();
        closeItem();
    };

    for (const QString& line : text.split(QLatin1Char('\n'))) {
        qsizetype blank = 0;
        qint64 indent = 0;
        while (blank < line.size() && (line.at(blank) == QLatin1Char(' ') || line.at(blank) == QLatin1Char('\t'))) {
            indent += line.at(blank) == QLatin1Char('\t') ? 4 : 1;
            ++blank;
        }
        const QString content = trimmedOfSpacesAndTabs(line.mid(blank));
        if (content.isEmpty()) {
            closeAll();
            continue;
        }
        // Must come before the list test: "- - -" also starts with a bullet and would become an
        // item.
        if (isRuleLine(content)) {
            closeAll();
            result.append(Block{Block::Kind::rule, 0, {}, {}});
            continue;
        }
        if (content.startsWith(QLatin1Char('#'))) {
            qsizetype marks = 0;
            while (marks < content.size() && content.at(marks) == QLatin1Char('#'))
                ++marks;
            // Without a space after the marks, as in "#tag" or a lone "#", the line falls through
            // and is kept as ordinary text.
            if (marks < content.size() && content.at(marks) == QLatin1Char(' ')) {
                closeAll();
                result.append(
                    Block{Block::Kind::heading, 0, {}, inlineText(trimmedOfSpacesAndTabs(content.mid(marks)))});
                continue;
            }
        }
        if (content.startsWith(QLatin1Char('>'))) {
            closeParagraph();
            closeItem();
            quote.append(trimmedOfSpacesAndTabs(content.mid(1)));
            continue;
        }
        if (const auto listed = listItem(content)) {
            closeParagraph();
            closeQuote();
            closeItem();
            // Two columns make one level, capped at 2: an indent of 3 gives level 1, and a tab
            // counts as 4 and gives level 2.
            item = SafeMarkdownListLines{std::min<qint64>(indent / 2, 2), listed->first, {listed->second}};
            continue;
        }
        // An indented line continues the open item; one at the margin ends it and starts a
        // paragraph.
        if (item && indent > 0) {
            item->lines.append(content);
            continue;
        }
        closeQuote();
        closeItem();
        paragraph.append(content);
    }
    // The last block has no blank line after it to close it.
    closeAll();
    return result;
}

// Rewrites one line's block marker into inline text, which compactText then parses. Numbered items
// and other lines come back unchanged.
QString OggiSafeMarkdown::compactLine(const QString& line)
{
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    // Each leading space or tab counts as one space here, up to 6.
    const QString indent(std::min<qsizetype>(n, 6), QLatin1Char(' '));
    const QString rest = line.mid(n);
    if (rest.startsWith(QLatin1String("- ")) || rest.startsWith(QLatin1String("* "))
        || rest.startsWith(QLatin1String("+ ")))
        return indent + QStringLiteral("\u2022 ") + rest.mid(2);
    if (rest.startsWith(QLatin1Char('#'))) {
        qsizetype marks = 0;
        while (marks < rest.size() && rest.at(marks) == QLatin1Char('#'))
            ++marks;
        // No space is needed after the marks, so "#tag" turns bold here although parse keeps it as
        // text. Marks with nothing after them fall through to the unchanged line.
        const QString remainder = trimmedOfSpacesAndTabs(rest.mid(marks));
        if (!remainder.isEmpty())
            return QLatin1String("**") + remainder + QLatin1String("**");
    }
    if (rest.startsWith(QLatin1String("> ")))
        return indent + rest.mid(2);
    return line;
}

StyledText OggiSafeMarkdown::compactText(const QString& text)
{
    StyledText result;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each line is parsed alone, so emphasis left open on one line cannot reach the next.
        result.append(inlineText(compactLine(lines.at(i))));
        // Line feeds go only between lines and without style: a heading "A" followed by "b" gives
        // a bold run "A" and a plain run holding the feed and "b".
        if (i + 1 < lines.size())
            result.append(QStringLiteral("\n"));
    }
    return result;
}

} // namespace talvo::models
