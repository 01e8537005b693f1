#include "platform/SettingsStore.h"

SettingsStore::SettingsStore(const QString& group)
    : group_(group),
      settings_(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin") {}

std::optional<QString> SettingsStore::ReadString(const QString& key) const {
    const QVariant v = settings_.value(group_ + "/" + key);
    if (!v.isValid() || v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

void SettingsStore::WriteString(const QString& key, const QString& value) {
    settings_.setValue(group_ + "/" + key, value);
}

void SettingsStore::Remove(const QString& key) { settings_.remove(group_ + "/" + key); }

bool SettingsStore::Flush() {
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}
