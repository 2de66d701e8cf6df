#include "app/update_request.h"

#include "app/maker.h"
#include "app/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <stdexcept>

namespace kartella {

QByteArray uuencodeLine(const QByteArray& plain) {
    auto character = [](int value) { return char(value == 0 ? '`' : 32 + value); };
    QByteArray line;
    line += character(int(plain.size()));
    for (qsizetype i = 0; i < plain.size(); i += 3) {
        const qsizetype left = plain.size() - i;
        const auto b0 = uchar(plain[i]);
        const auto b1 = uchar(left > 1 ? plain[i + 1] : 0);
        const auto b2 = uchar(left > 2 ? plain[i + 2] : 0);
        line += character(b0 >> 2);
        line += character(((b0 & 3) << 4) | (b1 >> 4));
        line += left > 1 ? character(((b1 & 15) << 2) | (b2 >> 6)) : '`';
        line += left > 2 ? character(b2 & 63) : '`';
    }
    return line;
}

QList<QByteArray> updateRequestLines() {
    return {"PROGRAM NAME    : Kartella",
            QByteArray("PROGRAM VERSION : ") + maker::version,
            QByteArray("PROGRAM TYPE    : ") + maker::programType,
            "SERVER DIR      : anon_ftp/updatesb",
            "SERVER INF FILE : upd-kartella.cfg",
            "AFTER RUN       : Kartella.exe",
            "PROXY USING     : 0",
            "PROXY HOST      : Nil",
            "PROXY USER      : Nil",
            "PROXY PASSWORD  : Nil",
            "PROXY PORT      : Nil",
            "PROXY TYPE      : Nil"};
}

void writeUpdateRequest(const QString& directory) {
    const QString path = QDir(directory).absoluteFilePath(QStringLiteral("update.nfo"));
    QByteArray content;
    for (const QByteArray& line : updateRequestLines())
        content += uuencodeLine(line) + "\r\n";
    auto failed = [&path](const QString& reason) {
        return std::runtime_error(QStringLiteral("Az update.nfo állomány nem írható: %1 (%2) !")
                                      .arg(QDir::toNativeSeparators(path), reason)
                                      .toStdString());
    };
    // Written whole into a new file of the program directory, then renamed over the request: the
    // updater never reads a half-written request, and whatever stands under the name (a link to
    // a file elsewhere, say) is replaced, never written through.
    QTemporaryFile file(QDir(directory).absoluteFilePath(QStringLiteral("update.nfo.XXXXXX")));
    if (!file.open() || file.write(content) != content.size() || !file.flush())
        throw failed(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    file.close();
    std::error_code error;
    std::filesystem::rename(QFileInfo(file.fileName()).filesystemFilePath(),
                            QFileInfo(path).filesystemFilePath(), error);
    if (error)
        throw failed(QString::fromLocal8Bit(error.message()));
    file.setAutoRemove(false);
}

QString updaterProgram() {
#ifdef _WIN32
    return QStringLiteral("Update.exe");
#else
    return QStringLiteral("Update");
#endif
}

bool startUpdater(const QString& directory) {
    return shell::startProgram(QDir(directory).absoluteFilePath(updaterProgram()),
                               {QStringLiteral("update.nfo")});
}

QString updaterMissingText(const QString& directory) {
    return QStringLiteral("A frissítő program nem indítható el: %1 !")
        .arg(QDir::toNativeSeparators(QDir(directory).absoluteFilePath(updaterProgram())));
}

} // namespace kartella
