#include "recipients/RtfReader.h"

#include "recipients/TextFileDecoder.h"

#include <QSet>

#include <cctype>
#include <limits>

namespace {

// Destinations whose content is not document text.
const QSet<QByteArray> SkippedDestinations = {
    "fonttbl",      "colortbl",
    "stylesheet",   "info",
    "pict",         "header",
    "headerl",      "headerr",
    "headerf",      "footer",
    "footerl",      "footerr",
    "footerf",      "object",
    "themedata",    "datastore",
    "listtable",    "listoverridetable",
    "rsidtbl",      "generator",
    "xmlnstbl",     "filetbl",
    "revtbl",       "fldinst",
    "latentstyles", "colorschememapping",
    "pgdsctbl",     "nonshppict",
    "bkmkstart",    "bkmkend",
    "footnote",     "annotation",
    "atnid",        "atnauthor",
    "mmathPr",      "shpinst",
};

// Control words that stand for a character.
const QHash<QByteArray, QChar> CharacterWords = {
    {"par", u'\n'},           {"line", u'\n'},          {"sect", u'\n'},
    {"page", u'\n'},          {"row", u'\n'},           {"tab", u'\t'},
    {"cell", u'\t'},          {"emdash", u'\u2014'},    {"endash", u'\u2013'},
    {"bullet", u'\u2022'},    {"lquote", u'\u2018'},    {"rquote", u'\u2019'},
    {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
};

// Caps a control word's letters, so a longer run of letters is read as a word of this length
// followed by text.
constexpr int MaxWordLength = 32;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray charsetOf(int codePage) {
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 65001:
        return "UTF-8";
    default:
        // Other pages become iconv names, e.g. 1252 gives "CP1252".
        return "CP" + QByteArray::number(codePage);
    }
}

} // namespace

QString RtfReader::toPlainText(const QByteArray& rtf) {
    RtfReader reader(rtf);
    reader.run();
    return reader.m_text;
}

RtfReader::RtfReader(const QByteArray& rtf)
    : m_rtf(rtf) {}

void RtfReader::run() {
    while (m_pos < m_rtf.size()) {
        const char c = m_rtf.at(m_pos);
        switch (c) {
        case '{':
            ++m_pos;
            // Bytes gathered so far are decoded before the group boundary, so bytes from two
            // groups never join into one character.
            flushBytes();
            m_groups.push_back(m_group);
            m_fallbackLeft = 0;
            break;
        case '}':
            ++m_pos;
            flushBytes();
            if (!m_groups.empty()) {
                m_group = m_groups.back();
                m_groups.pop_back();
            }
            m_fallbackLeft = 0;
            break;
        case '\\':
            readControl();
            break;
        case '\r':
        case '\n':
            ++m_pos; // line breaks of the file itself are not text
            break;
        default:
            ++m_pos;
            if (!consumeFallback())
                byte(c);
            break;
        }
    }
    flushBytes();
}

void RtfReader::readControl() {
    ++m_pos; // the backslash
    if (m_pos >= m_rtf.size())
        return;
    const char first = m_rtf.at(m_pos);
    if (!std::isalpha(static_cast<unsigned char>(first))) {
        ++m_pos;
        controlSymbol(first);
        return;
    }
    const qsizetype wordStart = m_pos;
    while (m_pos < m_rtf.size() && m_pos - wordStart < MaxWordLength &&
           std::isalpha(static_cast<unsigned char>(m_rtf.at(m_pos))))
        ++m_pos;
    const QByteArray word = m_rtf.mid(wordStart, m_pos - wordStart);

    bool negative = false;
    if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == '-') {
        negative = true;
        ++m_pos;
    }
    bool hasParameter = false;
    long long parameter = 0;
    while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf.at(m_pos)))) {
        hasParameter = true;
        // Once the value reaches the int range, further digits are read but not added. The clamp
        // below then keeps a huge parameter at INT_MAX instead of overflowing.
        if (parameter < std::numeric_limits<int>::max())
            parameter = parameter * 10 + (m_rtf.at(m_pos) - '0');
        ++m_pos;
    }
    // E.g. "\foo-x": no digits follow the '-', so the position steps back and the '-' is read as
    // text.
    if (negative && !hasParameter)
        --m_pos; // a lone "-" after a word is text, not a sign
    if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == ' ')
        ++m_pos; // the delimiter space belongs to the control word
    parameter = std::min<long long>(parameter, std::numeric_limits<int>::max());
    controlWord(word, hasParameter, static_cast<int>(negative ? -parameter : parameter));
}

void RtfReader::controlWord(const QByteArray& word, bool hasParameter, int parameter) {
    if (word == "bin") {
        // Binary data of the given length follows; never text.
        m_pos += std::max(0, parameter);
        return;
    }
    if (consumeFallback())
        return;
    if (SkippedDestinations.contains(word)) {
        m_group.skipped = true;
        return;
    }
    if (word == "ansicpg" && hasParameter && parameter > 0) {
        flushBytes();
        m_codePage = parameter;
    } else if (word == "ansi") {
        m_codePage = 1252;
    } else if (word == "mac") {
        m_codePage = 10000;
    } else if (word == "pc") {
        m_codePage = 437;
    } else if (word == "pca") {
        m_codePage = 850;
    } else if (word == "uc" && hasParameter) {
        m_group.unicodeFallback = std::max(0, parameter);
    } else if (word == "u" && hasParameter) {
        // Code units above 32767 are written as negative numbers.
        text(QChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter)));
        m_fallbackLeft = m_group.unicodeFallback;
    } else if (const auto it = CharacterWords.constFind(word); it != CharacterWords.constEnd()) {
        text(it.value());
    }
}

void RtfReader::controlSymbol(char symbol) {
    if (symbol == '\'') {
        const int high = m_pos < m_rtf.size() ? hexValue(m_rtf.at(m_pos)) : -1;
        const int low = m_pos + 1 < m_rtf.size() ? hexValue(m_rtf.at(m_pos + 1)) : -1;
        if (high < 0 || low < 0) {
            // When the first digit is valid but the second is not, only the first is passed over;
            // the byte after it is then read normally.
            m_pos += high < 0 ? 0 : 1; // a broken escape yields nothing
            return;
        }
        m_pos += 2;
        if (!consumeFallback())
            byte(static_cast<char>(high * 16 + low));
        return;
    }
    if (consumeFallback())
        return;
    switch (symbol) {
    case '*':
        // Setting skipped in the current group's state drops all text after this point up to the
        // group's closing brace.
        m_group.skipped = true; // an optional destination: we know none of them
        break;
    case '\\':
    case '{':
    case '}':
        byte(symbol);
        break;
    case '~':
        text(QChar(0x00A0));
        break;
    case '_':
        text(QLatin1Char('-'));
        break;
    case '\r':
    case '\n':
        text(QLatin1Char('\n')); // an escaped line break is a paragraph mark
        break;
    default:
        break; // optional hyphen, index and formula marks: no text
    }
}

bool RtfReader::consumeFallback() {
    if (m_fallbackLeft <= 0)
        return false;
    --m_fallbackLeft;
    return true;
}

void RtfReader::text(QChar c) {
    flushBytes();
    if (!m_group.skipped)
        m_text += c;
}

// E.g. in a double-byte code page, a pending lead byte followed by 'A' puts 'A' into m_bytes as
// well, so the pair is decoded together.
void RtfReader::byte(char b) {
    if (m_group.skipped)
        return;
    // Plain ASCII goes straight through; anything else (and whatever follows a pending byte,
    // which may be the second byte of a double-byte character) is decoded in the code page.
    if (m_bytes.isEmpty() && static_cast<unsigned char>(b) < 0x80)
        m_text += QLatin1Char(b);
    else
        m_bytes += b;
}

void RtfReader::flushBytes() {
    if (m_bytes.isEmpty())
        return;
    const auto decoded = TextFileDecoder::convert(m_bytes, charsetOf(m_codePage));
    // If the code page has no converter or the bytes fail to convert, each byte is taken as
    // Latin-1, so the bytes still yield characters.
    m_text += decoded ? *decoded : QString::fromLatin1(m_bytes);
    m_bytes.clear();
}
