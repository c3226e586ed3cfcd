// The final and unsolicited result codes are recognised in whatever a device has sent: echoes,
// unsolicited lines in the middle of an answer, binary noise and answers cut at any byte.
#include "modem/ResultCodes.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

#include <QByteArray>
#include <QRegularExpression>

namespace {

QStringList linesOf(const QString& text) {
    static const QRegularExpression LineBreaks(QStringLiteral("[\\r\\n]+"));
    return text.split(LineBreaks, Qt::SkipEmptyParts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    FuzzInput input(data, size);
    const QByteArray command = input.takeField('\0');
    const QByteArray received = input.rest();

    ResultCodes::endsAnswer(received);
    // Whatever came before, a final result code on a line of its own ends the answer, and so
    // does the prompt at the start of a line.
    for (const char* end : {"\r\nOK\r\n", "\r\nERROR\r\n", "\r\n+CMS ERROR: 500\r\n",
                            "\r\n+CME ERROR: 10\r\n", "\r\n> "})
        FuzzSetup::check(ResultCodes::endsAnswer(received + end),
                         "a final result code line ends the answer");

    const QString name = ResultCodes::commandName(command);
    const QString answer = QString::fromLatin1(received);
    QString removed;
    const QString kept = ResultCodes::withoutUnsolicited(answer, name, removed);
    for (const QString& line : linesOf(kept))
        FuzzSetup::check(!ResultCodes::isUnsolicited(line.trimmed(), name),
                         "no unsolicited line is left in an answer");
    QString removedAgain;
    FuzzSetup::check(ResultCodes::withoutUnsolicited(kept, name, removedAgain) == kept &&
                         removedAgain.isEmpty(),
                     "taking the unsolicited lines out twice changes nothing");
    for (const QString& line : linesOf(removed))
        FuzzSetup::check(!ResultCodes::isFinal(line), "a final result code is never unsolicited");

    const QString verdict = ResultCodes::verdictLine(answer);
    FuzzSetup::check(verdict.isEmpty() || ResultCodes::isFinal(verdict),
                     "a verdict is a final result code");
    ResultCodes::isError(answer);
    return 0;
}
