#include "platform/SettingsStore.h"

#include <QFile>
#include <QFileInfo>

#include "platform/SmallFile.h"

namespace tarvelin {

namespace {

constexpr const char* kOrganisation = "Brevant";
constexpr const char* kApplication = "Tarvelin";

// The folder QSettings keeps an organisation's files in for the scope: asked
// of a store of an organisation that has none, so that nothing of ours is read.
QString StoreFolder(QSettings::Scope scope) {
    const QSettings probe(QSettings::NativeFormat, scope, "tarvelin-settings-probe");
    return QFileInfo(probe.fileName()).path();
}

// The files a store of ours reads at its start: the application's and the
// organisation's, the user's and the system's. Empty where it is no file.
QStringList StoreFiles() {
    QStringList files;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)  // elsewhere the store is no INI files
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        const QString folder = StoreFolder(scope);
        files << folder + '/' + kOrganisation + '/' + kApplication + ".conf"
              << folder + '/' + kOrganisation + ".conf";
    }
#endif
    return files;
}

}  // namespace

SettingsStore::SettingsStore(const QString& group) : group_(group) {
    const QStringList files = StoreFiles();
    for (const QString& file : files)
        if (!IsRegularOrMissing(QFile::encodeName(file).toStdString())) {
            location_ = file;
            problem_ = "it is not a regular file";
            return;
        }
    settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kOrganisation, kApplication);
    location_ = settings_->fileName();
}

std::optional<QString> SettingsStore::ReadString(const QString& key) const {
    if (!settings_) return std::nullopt;
    const QVariant v = settings_->value(group_ + "/" + key);
    if (!v.isValid() || v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

void SettingsStore::WriteString(const QString& key, const QString& value) {
    if (settings_) settings_->setValue(group_ + "/" + key, value);
}

void SettingsStore::Remove(const QString& key) {
    if (settings_) settings_->remove(group_ + "/" + key);
}

bool SettingsStore::Flush() {
    if (!settings_) return false;
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace tarvelin
