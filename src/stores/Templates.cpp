#include "stores/Templates.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"

#include <algorithm>
#include <functional>

const QString Templates::SeparatorLine = QString(76, u'=');
const QString Templates::ExportTitleLine = QStringLiteral("[ Parvel - Templates]");

namespace {
const QString CountFormat = QStringLiteral("Total Items : %1");
} // namespace

Templates::Templates(const DataFolder& folder, QObject* parent)
    : QObject(parent)
    , m_file(folder)
    , m_model(new TemplateTableModel(m_list, this)) {
    Update_Template_List_Count();
}

QString Templates::templateText(const QString& text) {
    const QString trimmed = Trim_Str(text);
    QString result = Left_Str(trimmed, MaxMessageLength);
    // Never keep half of a surrogate pair: it cannot be stored as UTF-8.
    if (result.size() < trimmed.size() && result.back().isHighSurrogate())
        result.chop(1);
    // The cut may end in white space, which the next load would trim away.
    result = Trim_Str(result);
    if (result == SeparatorLine || result == ExportTitleLine)
        return QString();
    return result;
}

void Templates::LoadItems_templates() {
    clearList();
    // Texts are compared as they would be stored, so lines that differ only in surrounding
    // white space do not become two equal templates.
    for (const QString& entry : m_file.readEntries()) {
        const QString text = templateText(entry);
        if (!text.isEmpty() && !Check_Duplicate_Template(text))
            appendToList(text);
    }
    m_model->reload();
    Update_Template_List_Count();
}

bool Templates::Write_Template_file() {
    UiServices::instance().showWait(this);
    const bool written = m_file.rewrite(m_list);
    UiServices::instance().hideWait(this);
    return written;
}

bool Templates::Create_Template_List(const QString& text) {
    const QString result = templateText(text);
    if (result.isEmpty())
        return false;
    appendToList(result);
    m_model->rowsAppended();
    Update_Template_List_Count();
    return true;
}

bool Templates::Check_Duplicate_Template(const QString& text) const {
    return m_occurrences.contains(text);
}

void Templates::Update_Template_List_Count() {
    _templ_list_count = CountFormat.arg(m_list.size());
    emit changed();
}

void Templates::replaceTemplate(int row, const QString& text) {
    if (row < 0 || row >= m_list.size())
        return;
    forget(m_list.at(row));
    m_list[row] = text;
    ++m_occurrences[text];
    m_model->rowChanged(row);
}

void Templates::removeTemplates(QList<int> rows) {
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows) {
        if (row < 0 || row >= m_list.size())
            continue;
        forget(m_list.at(row));
        m_list.removeAt(row);
    }
    m_model->reload();
    Update_Template_List_Count();
}

void Templates::clearList() {
    m_list.clear();
    m_occurrences.clear();
    m_model->reload();
    Update_Template_List_Count();
}

void Templates::appendToList(const QString& text) {
    m_list.append(text);
    ++m_occurrences[text];
}

void Templates::forget(const QString& text) {
    const auto found = m_occurrences.find(text);
    if (found != m_occurrences.end() && --found.value() == 0)
        m_occurrences.erase(found);
}
