#pragma once

#include <QObject>
#include <QString>

// Shown after every export: offers to open the file just written with the desktop's default
// application for its type. The box is ticked whenever the window opens.
class Open_Export_Log : public QObject {
    Q_OBJECT
public:
    static const QString NoApplicationText;

    explicit Open_Export_Log(QObject* parent = nullptr);

    // The file an export has just written.
    QString lastExportPath() const { return m_lastExportPath; }
    void setLastExportPath(const QString& path);

    bool openTicked() const { return m_open_log_chk; }
    void setOpenTicked(bool ticked);

    // Opens the file when the box is ticked; ends with 1.
    void OKPressed();
    // Ends with 0.
    void CancelPressed();

signals:
    void changed();
    // The window ends its modal run with this code.
    void finished(int code);

private:
    void end(int code);

    QString m_lastExportPath;
    bool m_open_log_chk = true;
};
