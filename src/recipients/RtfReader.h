#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A small RTF reader that keeps a document's text lines: groups, control words and symbols,
// "\par" and "\line" as line feeds, "\'hh" bytes in the document's code page ("\ansicpg"),
// "\uN" characters with their fallback skipped ("\ucN"), and no text from destinations such as
// the font, colour and style tables, document information, pictures or any "\*" destination.
// Formatting is ignored. Thread safe (each call has its own reader).
class RtfReader {
public:
    static QString toPlainText(const QByteArray& rtf);

private:
    struct Group {
        bool skipped = false; // inside a destination whose text is not part of the document
        int unicodeFallback = 1;
    };

    explicit RtfReader(const QByteArray& rtf);
    void run();
    void readControl();
    void controlWord(const QByteArray& word, bool hasParameter, int parameter);
    void controlSymbol(char symbol);
    void text(QChar c);
    void byte(char b);
    void flushBytes();
    bool consumeFallback();

    const QByteArray& m_rtf;
    qsizetype m_pos = 0;
    std::vector<Group> m_groups;
    Group m_group;
    int m_codePage = 1252;
    int m_fallbackLeft = 0; // characters still to skip after a "\uN"
    QByteArray m_bytes;     // code-page bytes not yet decoded
    QString m_text;
};
