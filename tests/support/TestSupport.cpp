/*
 * Lets tests answer message boxes from a prepared list instead of a user; the handler for an
 * unexpected message fails the running test with that message's text.
 */
#include "support/TestSupport.h"

#include "desktop/messages/MessageBoxes.h"
#include "desktop/messages/MessageSeam.h"

#include <QTest>

namespace TestSupport {

void scriptMessages()
{
    MessageSeam::setScripted(true);
    MessageSeam::setUnexpectedHandler(
        [](const QString &text) { QTest::qFail(qPrintable(text), __FILE__, __LINE__); });
}

void queueAnswers(const QStringList &answers)
{
    for (const QString &a : answers) {
        // The prefix is five characters long: "text:abc" queues "abc".
        if (a.startsWith(QLatin1String("text:"))) {
            MessageSeam::queueText(a.mid(5));
            continue;
        }
        // The match is exact and case-sensitive: "yes", like any string not listed here, becomes
        // Cancel.
        const MessageButton code = a == "Yes"     ? MessageButton::Yes
                                   : a == "No"    ? MessageButton::No
                                   : a == "Ok"    ? MessageButton::Ok
                                   : a == "Retry" ? MessageButton::Retry
                                                  : MessageButton::Cancel;
        MessageSeam::queueAnswer(code);
    }
}

}   // namespace TestSupport
