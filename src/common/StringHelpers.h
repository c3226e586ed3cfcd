#pragma once

#include <QString>

// Text helpers shared by every window and engine. All of them count UTF-16 code units, never
// fail loudly and return a neutral value for input they cannot handle.

bool Find_Str(const QString& text, const QString& sub);
bool Find_Str_Case_Insensitive(const QString& text, const QString& sub);

// White space, line breaks, control and format characters (a stray byte-order mark, U+200B)
// at both ends, all together: a trimmed text trims to itself.
QString Trim_Str(const QString& s);

QString Left_Str(const QString& s, qsizetype n);
QString Left_Or_Empty(const QString& s, qsizetype n);
QString Mid_Str(const QString& s, qsizetype n);
QString Right_Str(const QString& s, qsizetype n);
QString Replace_Str(const QString& s, const QString& a, const QString& b);

// Removes every "-" and " ", then trims.
QString Clean_Number(const QString& s);

bool Delete_File(const QString& path);

// A modal alert showing a line break followed by msg, with the button "OK".
void Show_Alert(const QString& msg);
// A modal question with "Yes" and "No"; true on Yes.
bool Ask_Yes_No(const QString& msg);

// Writes "NSLOG : <text>" to the diagnostic log.
void Log_Exception(const QString& text);
