#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace netlark::testing {

/// Takes the place of the web browser for http URLs while it lives, and
/// records each URL the program opens.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

    const QStringList& opened() const { return m_opened; }

public slots:
    void open(const QUrl& url);

private:
    QStringList m_opened;
};

} // namespace netlark::testing
