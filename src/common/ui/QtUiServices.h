#pragma once

#include "common/UiServices.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class WaitSheet;

// The desktop implementation: real message boxes, file panels and modal windows. Calls from
// background threads are carried over to the main thread and wait for the user there.
class QtUiServices final : public UiServices {
public:
    using ViewFactory = std::function<QDialog*(QObject* controller, QWidget* parent)>;

    // Each dialog view registers how to build itself for its controller class.
    void registerView(const char* controllerClassName, ViewFactory factory);
    // A view tells which window shows a controller, so wait sheets and dialogs find their parent.
    void bindView(QObject* controller, QWidget* view);

    void alert(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool askYesNoDefaultNo(const QString& text) override;
    int askChoice(const QString& text, const QStringList& buttons) override;
    QString askSecret(const QString& text) override;
    int runModal(QObject* controller) override;
    QString chooseOpenFile(const QStringList& types) override;
    QString chooseSaveFile(const QStringList& types, const QString& suggestedName) override;
    bool openWithDefaultApp(const QString& path) override;
    void showWait(QObject* controller) override;
    void hideWait(QObject* controller) override;
    void setWaitProgress(QObject* controller, qint64 done, qint64 total) override;

private:
    QWidget* parentFor(QObject* controller) const;
    bool question(const QString& text, bool yesIsDefault);

    QHash<QByteArray, ViewFactory> m_factories;
    QHash<QObject*, QPointer<QWidget>> m_views;
    QHash<QObject*, QPointer<WaitSheet>> m_waitSheets;
};
