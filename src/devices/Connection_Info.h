#pragma once

#include <QObject>

// The connection information window shown before the connection wizard: what to do with the
// phones before they are searched for. Continue goes on (code 1); Cancel leaves (code 0).
class Connection_Info : public QObject {
    Q_OBJECT
public:
    explicit Connection_Info(QObject* parent = nullptr);

    void Continue_Btn();
    void CancelPressed();
    int resultCode() const { return m_result; }

signals:
    void finished(int code);

private:
    void end(int code);

    int m_result = 0;
};
