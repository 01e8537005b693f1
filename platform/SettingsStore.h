#pragma once

// The per-user settings store: string values under organisation "Brevant",
// application "Tarvelin", in a group of keys. On Windows this is the
// registry key HKEY_CURRENT_USER\Software\Brevant\Tarvelin\<group>.
//
// Where the store is files (elsewhere), a file of it that is not a regular
// one (a FIFO would hold the program at its first read or its first write)
// makes the store unusable: it is then neither read nor written.

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace tarvelin {

class SettingsStore {
  public:
    explicit SettingsStore(const QString& group);

    // The stored text, or nothing when absent, not a string, or the store is unusable.
    std::optional<QString> ReadString(const QString& key) const;
    void WriteString(const QString& key, const QString& value);
    void Remove(const QString& key);
    // Writes everything out; false when the store could not be written.
    bool Flush();
    QString Location() const { return location_; }
    // Why the store is not used ("it is not a regular file"; Location names it), or empty.
    QString Problem() const { return problem_; }

  private:
    QString group_;
    QString location_;
    QString problem_;
    std::unique_ptr<QSettings> settings_;  // null when unusable
};

}  // namespace tarvelin
