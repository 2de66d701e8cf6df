#include "ui/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kartella {

namespace {

QImage draw(QSvgRenderer& renderer, QSize size, qreal ratio) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace

SvgPicture::SvgPicture(const QString& file, QWidget* parent) : QSvgWidget(file, parent), m_file(file) {
    // A picture loaded anew is drawn anew.
    connect(renderer(), &QSvgRenderer::repaintNeeded, this, [this] {
        if (m_pending.valid())
            m_pending.get();
        m_file.clear();
        m_image = QImage();
    });
}

SvgPicture::~SvgPicture() {
    if (m_pending.valid())
        m_pending.wait();
}

void SvgPicture::prepareInBackground() {
    if (m_pending.valid() || m_file.isEmpty())
        return;
    // The thread reads the file with a renderer of its own: a renderer is not shared between threads.
    m_pending = std::async(std::launch::async, [file = m_file, size = size(), ratio = devicePixelRatioF()] {
        QSvgRenderer renderer(file);
        return draw(renderer, size, ratio);
    });
}

void SvgPicture::prepare() {
    if (m_pending.valid())
        m_image = m_pending.get();
    const qreal ratio = devicePixelRatioF();
    if (m_image.isNull() || m_image.deviceIndependentSize() != QSizeF(size()) ||
        m_image.devicePixelRatio() != ratio)
        m_image = draw(*renderer(), size(), ratio);
}

void SvgPicture::paintEvent(QPaintEvent*) {
    prepare();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_image);
}

} // namespace kartella
