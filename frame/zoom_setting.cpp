#include "frame/zoom_setting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <sys/stat.h>

namespace hv {

namespace {

constexpr qint64 kLargestFile = 64 * 1024;  // anything larger is not a file this program wrote
constexpr int kLargestFactor = 64;
const QByteArray kKey = "zoom=";

// The file's lines, or none when it is missing, unreadable or too large to be a settings file.
QList<QByteArray> Lines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kLargestFile) return {};
    QList<QByteArray> lines = f.read(kLargestFile).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

QString ZoomSetting::PlayersFile() {
    // The base folder is taken only when absolute, as the XDG rules ask.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/halvora/halvora.conf"));
}

int ZoomSetting::Read() const {
    int factor = 0;
    for (const QByteArray& line : Lines(file_)) {
        if (!line.trimmed().startsWith(kKey)) continue;
        bool ok = false;
        const int n = line.trimmed().mid(kKey.size()).trimmed().toInt(&ok);
        factor = ok && n >= 1 && n <= kLargestFactor ? n : 0;
    }
    return factor;
}

QString ZoomSetting::Write(int factor) const {
    QList<QByteArray> kept;
    for (const QByteArray& line : Lines(file_))
        if (!line.trimmed().startsWith(kKey)) kept.append(line);
    if (factor > 0) kept.append(kKey + QByteArray::number(factor));

    // Missing folders are made private to the user, as the XDG rules ask.
    QString path;
    const QString folder = QFileInfo(file_).absolutePath();
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    }
    // Written beside and renamed, so that a crash never leaves half a file.
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) return file_ + QStringLiteral(": ") + out.errorString();
    for (const QByteArray& line : kept) out.write(line + '\n');
    if (!out.commit()) return file_ + QStringLiteral(": ") + out.errorString();
    return {};
}

}  // namespace hv
