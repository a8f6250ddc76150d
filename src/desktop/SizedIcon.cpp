/*
 * Builds a QIcon from image files of stated sizes, decoding a file only when a pixmap from it is
 * first wanted. Requests to draw or fetch a pixmap share one path: choose a file by size, load it,
 * shrink it if it is too large. Size queries answer from the stated sizes alone and open no file.
 */
#include "desktop/SizedIcon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <optional>

namespace {

class SizedIconEngine : public QIconEngine {
public:
    explicit SizedIconEngine(QList<SizedIconFile> files) : m_files(std::move(files))
    {
        // Ordered by area, so the first file that fits in fileFor is also the smallest that does.
        std::sort(m_files.begin(), m_files.end(), [](const SizedIconFile &a, const SizedIconFile &b) {
            return a.size.width() * a.size.height() < b.size.width() * b.size.height();
        });
        // Runs parallel to m_files by index, so the order must not change after this.
        m_read.resize(m_files.size());
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (m_files.isEmpty() || size.isEmpty())
            return QPixmap();
        QPixmap image = imageAt(fileFor(size));
        if (image.isNull())
            return image;
        // Images are shrunk but not enlarged: with 16, 32 and 48 pixel squares, a request for 24
        // shrinks the 32, while one for 64 gets the 48 as it is.
        if (image.width() > size.width() || image.height() > size.height())
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A disabled or selected look as the style makes it of any pixmap.
        if (mode != QIcon::Normal && mode != QIcon::Active)
            return QIcon(image).pixmap(image.size(), mode, state);
        return image;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap image = pixmap(rect.size(), mode, state);
        if (image.isNull())
            return;
        // The image may be smaller than the rectangle, so it is centred, not stretched.
        QRect target(QPoint(), image.size());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, image);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        if (m_files.isEmpty())
            return QSize();
        const QSize file = m_files.at(fileFor(size)).size;
        // Mirrors the shrinking in pixmap: a 48x32 file asked for at 24x24 gives 24x16.
        return file.width() > size.width() || file.height() > size.height()
                   ? file.scaled(size, Qt::KeepAspectRatio)
                   : file;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const SizedIconFile &file : std::as_const(m_files))
            sizes << file.size;
        return sizes;
    }

    bool isNull() override { return m_files.isEmpty(); }
    QString key() const override { return QStringLiteral("SizedIconEngine"); }
    QIconEngine *clone() const override { return new SizedIconEngine(*this); }

private:
    // The smallest image at least as large as the size asked for, else the largest.
    qsizetype fileFor(const QSize &size) const
    {
        for (qsizetype i = 0; i < m_files.size(); ++i)
            if (m_files.at(i).size.width() >= size.width() && m_files.at(i).size.height() >= size.height())
                return i;
        // This is -1 for an empty list, so callers test for that first.
        return m_files.size() - 1;
    }

    QPixmap imageAt(qsizetype index)
    {
        // An empty optional means not read yet; a failed read is kept as a null pixmap and not
        // tried again.
        std::optional<QPixmap> &read = m_read[index];
        if (!read)
            read = QPixmap::fromImage(QImageReader(m_files.at(index).path).read());
        return *read;
    }

    QList<SizedIconFile> m_files;   // smallest first
    QList<std::optional<QPixmap>> m_read;
};

}   // namespace

QIcon sizedIcon(const QList<SizedIconFile> &files)
{
    // The icon takes ownership of the engine.
    return QIcon(new SizedIconEngine(files));
}
