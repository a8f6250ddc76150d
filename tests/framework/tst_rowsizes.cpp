// The object list's remembered row sizes must always be the sizes the standard
// delegate measures: after a rename, after a change of the list's font, and for
// rows that show more than a plain text.
#include "framework/window/RememberedRowSizes.h"

#include <QListWidget>
#include <QPixmap>
#include <QTest>

namespace {

// Three times as large, whether the font is given in points or in pixels.
QFont larger(QFont font)
{
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() * 3);
    else
        font.setPixelSize(font.pixelSize() * 3);
    return font;
}

struct Lists {
    QListWidget remembered;
    QListWidget standard;

    Lists()
    {
        remembered.setItemDelegate(new RememberedRowSizes(&remembered));
        for (QListWidget *list : {&remembered, &standard}) {
            list->resize(120, 200);
            list->addItem(QStringLiteral("Channel1"));
            list->addItem(QStringLiteral("A"));
        }
    }
    template <typename Change> void change(Change apply)
    {
        apply(remembered);
        apply(standard);
    }
};

}   // namespace

class TestRowSizes : public QObject {
    Q_OBJECT
private slots:
    void rowsMeasureAsTheStandardDelegate_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "unchanged";
        QTest::newRow("renamed") << "renamed";
        QTest::newRow("larger list font") << "font";
        QTest::newRow("row with its own font") << "row font";
        QTest::newRow("row with an icon") << "icon";
        QTest::newRow("row with a check box") << "check";
        QTest::newRow("wrapped text") << "wrap";
    }

    void rowsMeasureAsTheStandardDelegate()
    {
        QFETCH(QString, change);
        Lists lists;
        // Measured once before the change, so that a remembered size could be stale.
        const int before = lists.remembered.sizeHintForColumn(0);
        QCOMPARE(before, lists.standard.sizeHintForColumn(0));

        lists.change([&](QListWidget &list) {
            QListWidgetItem *row = list.item(1);
            if (change == QLatin1String("renamed")) {
                row->setText(QStringLiteral("A much longer channel name"));
            } else if (change == QLatin1String("font")) {
                list.setFont(larger(list.font()));
            } else if (change == QLatin1String("row font")) {
                row->setFont(larger(list.font()));
            } else if (change == QLatin1String("icon")) {
                QPixmap image(40, 40);
                image.fill(Qt::red);
                list.setIconSize(QSize(40, 40));
                row->setIcon(QIcon(image));
            } else if (change == QLatin1String("check")) {
                row->setCheckState(Qt::Checked);
            } else if (change == QLatin1String("wrap")) {
                list.setWordWrap(true);
                row->setText(QStringLiteral("A name of many words that cannot stand on one line"));
            }
        });

        for (int row = 0; row < lists.standard.count(); ++row)
            QCOMPARE(lists.remembered.sizeHintForRow(row), lists.standard.sizeHintForRow(row));
        QCOMPARE(lists.remembered.sizeHintForColumn(0), lists.standard.sizeHintForColumn(0));
        if (change != QLatin1String("unchanged") && change != QLatin1String("check"))
            QVERIFY(lists.remembered.sizeHintForColumn(0) != before
                    || lists.remembered.sizeHintForRow(1) != lists.remembered.sizeHintForRow(0));
    }
};

QTEST_MAIN(TestRowSizes)
#include "tst_rowsizes.moc"
