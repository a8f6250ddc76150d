#pragma once
// Shared helpers of the test executables.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

// Puts message boxes, prompts and dialogs into scripted mode for the whole test
// executable: an unexpected box fails the running test with its text.
void scriptMessages();

// Queues the answers for the boxes to come, by the button's name: "Yes", "No",
// "Cancel", "Ok" or "Retry"; "text:..." answers a prompt with the text after the colon.
void queueAnswers(const QStringList &answers);

// The fixture file's path in the source tree.
QString fixture(const QString &name);

// A fresh Win: and Prod: folder pair in a temporary folder, set as VELMORA_WIN and
// VELMORA_PROD for the life of the object.
class Folders {
public:
    Folders();
    ~Folders();
    bool isValid() const { return m_dir.isValid(); }
    QString win() const;
    QString prod() const;
    // Copies a fixture into Win: under the given name; returns the new path.
    QString seedWin(const QString &fixtureName, const QString &asName = QStringLiteral("VEZuzi.Ini")) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldWin, m_oldProd;
    bool m_hadWin = false, m_hadProd = false;
};

QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);

}   // namespace TestSupport
