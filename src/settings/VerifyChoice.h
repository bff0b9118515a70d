#pragma once
#include "SettingsFile.h"

#include <QString>

// Which of our own outputs are read back: every label picture after a label run (on by
// default: it costs little and catches texts the bars cannot carry), and the drawn pages
// before a print job is sent (off by default: it draws every page once more). Kept in the
// settings file; the command line's --no-verify and --verify-pages replace it for one run.
struct VerifyChoice {
    bool labels = true;
    bool pages = false;
    friend bool operator==(const VerifyChoice&, const VerifyChoice&) = default;
};

// The verify choice in the settings file, section [verify]. A missing or unreadable entry
// reads as its default.
class VerifyChoiceStore {
public:
    explicit VerifyChoiceStore(QString file = DefaultSettingsFile());

    VerifyChoice Load() const;
    // False, with the reason in errorString, when the file could not be written; then
    // nothing was stored.
    bool Store(const VerifyChoice& choice);
    QString errorString() const { return error_; }

private:
    QString file_;
    QString error_;
};
