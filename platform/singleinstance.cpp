// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Brushbox and Twinturn developers
#include "platform/singleinstance.h"

#include "platform/sysfolder.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QWidget>

namespace {
// The request a later copy writes and the reply the first copy gives; the first copy only looks
// for the request inside what it reads, and the later copy gathers reads until the reply appears
// in them.
const QByteArray kAsk = "raise\n";
const QByteArray kAnswer = "raised\n";
}

QString displayIdentity(const QString& display)
{
    // Keeps only the ":N" display number, dropping a "unix" prefix and a ".screen" suffix:
    // "unix:0" and ":0.0" both give ":0", while "localhost:0" and "wayland-0" do not match and are
    // returned unchanged.
    static const QRegularExpression x(QStringLiteral("^(?:unix)?(:\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch m = x.match(display);
    return m.hasMatch() ? m.captured(1) : display;
}

SingleInstance::SingleInstance(const QString& program, const QString& systemFolder, const QString& runtimeFolder,
                               const QString& display, QObject* parent)
    : QObject(parent)
{
    // The folder is joined straight to the program name, so a given runtime folder must end with a
    // slash, as the temporary path is given one here.
    const QString base = runtimeFolder.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : runtimeFolder;
    // Without a display the name stays what it always was.
    const QString identity = display.isEmpty() ? systemFolder : systemFolder + QLatin1Char('\n') + displayIdentity(display);
    // The first 16 hex digits of a SHA-1 over system folder and display, so each system folder and
    // display gets its own lock and socket name.
    const QByteArray user = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString name = base + program + QLatin1Char('-') + QString::fromLatin1(user);
    m_lockPath = name + QStringLiteral(".lock");
    // A socket's path has a limit of about a hundred bytes.
    m_serverName = name.size() < 100 ? QString(name + QStringLiteral(".socket"))
                                     : QDir::tempPath() + QLatin1Char('/') + program + QLatin1Char('-')
                                           + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1)
                                                                     .toHex()
                                                                     .left(16));
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    // A new QLockFile for each claim, so calling claim() again starts from no lock.
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Age never makes a lock stale: only a holder that no longer runs does.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_server = new QLocalServer(this);
        QLocalServer::removeServer(m_serverName); // left by a copy that crashed
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so all of them are
            // taken.
            while (QLocalSocket* s = m_server->nextPendingConnection()) {
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QLocalSocket::readyRead, s, [this, s] {
                    // Each read is checked on its own for the request.
                    if (!s->readAll().contains(kAsk))
                        return;
                    // Emitted before the answer is written, so the windows are brought forward
                    // before the later copy hears Raised.
                    emit raiseRequested();
                    s->write(kAnswer);
                    s->flush();
                });
            }
        });
        m_server->listen(m_serverName);
        return Claim::Run;
    }
    // Any failure other than a lock held by a running copy lets this copy run.
    if (m_lock->error() != QLockFile::LockFailedError)
        return Claim::Run;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    // The first copy may still be reading its configuration and answer late.
    if (!socket.waitForConnected(3000))
        return Claim::NoAnswer;
    socket.write(kAsk);
    QByteArray answer;
    // Reads until the full answer is there or three seconds pass with nothing new.
    while (!answer.contains(kAnswer) && socket.waitForReadyRead(3000))
        answer += socket.readAll();
    socket.disconnectFromServer();
    return answer.contains(kAnswer) ? Claim::Raised : Claim::NoAnswer;
}

SingleInstance::Claim claimSingleInstance(const QString& program)
{
    static SingleInstance* instance = nullptr;
    // Deleting the previous object gives back its lock before the next claim; on the first call
    // this deletes a null pointer, which does nothing.
    delete instance;
    const QString platform = QGuiApplication::platformName();
    // Only X11 and Wayland name a display; on any other platform it is empty and the name depends
    // on the system folder alone.
    const QString display = platform == QLatin1String("xcb")       ? qEnvironmentVariable("DISPLAY")
                            : platform == QLatin1String("wayland") ? qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"))
                                                                   : QString();
    instance = new SingleInstance(program, systemFolder(), runtimeFolder(), display, qApp);
    QObject::connect(instance, &SingleInstance::raiseRequested, [] {
        // Out of the minimised state only: a full-screen window stays full screen.
        const auto restore = [](QWidget* w) {
            if (w->isMinimized())
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->raise();
        };
        // The modal window is raised last and given the keyboard, so it ends up above the windows
        // it blocks.
        QWidget* top = QApplication::activeModalWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != top)
                restore(w);
        if (top) {
            restore(top);
            top->activateWindow();
        }
    });
    return instance->claim();
}
