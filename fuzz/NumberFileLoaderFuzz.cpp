// A number file of any content and encoding, loaded as text, CSV or RTF: the load ends, its
// progress only grows, and every number it hands over is a phone number as the list stores it:
// digits with an optional leading "+", 1 to 20 characters, at least one digit.
#include "recipients/NumberAdmission.h"
#include "recipients/NumberFileLoader.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

#include <QFile>
#include <QRegularExpression>

#include <iterator>

namespace {

const char* const Extensions[] = {"txt", "csv", "rtf", "TXT", "CSV", "RTF"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QRegularExpression PhoneNumber(QStringLiteral("^(\\+[0-9]{1,19}|[0-9]{1,20})$"));
    const QString folder = FuzzSetup::scratchFolder();
    FuzzInput input(data, size);
    const QString path = folder + QStringLiteral("/numbers.") +
                         QLatin1String(Extensions[input.takeByte() % std::size(Extensions)]);
    {
        QFile file(path);
        FuzzSetup::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
                         "the number file can be written");
        file.write(input.rest());
    }

    int lastPercent = 0;
    const auto outcome = NumberFileLoader::Load_Num_Func(
        path, [&lastPercent](const QStringList& numbers, int percent) {
            FuzzSetup::check(percent >= lastPercent && percent <= 100, "progress only grows");
            lastPercent = percent;
            for (const QString& number : numbers) {
                FuzzSetup::check(PhoneNumber.match(number).hasMatch(),
                                 "a loaded number is digits with an optional leading +");
                FuzzSetup::check(NumberAdmission::Clean_Admissible_Number(number) == number,
                                 "a loaded number is admitted unchanged");
            }
            return true;
        });
    FuzzSetup::check(outcome == NumberFileLoader::Outcome::Read ||
                         outcome == NumberFileLoader::Outcome::NoText,
                     "a readable file is read to its end");
    return 0;
}
