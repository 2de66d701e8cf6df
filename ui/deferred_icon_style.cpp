/*
 * Fetches the two toolbar extension icons from a style only when one is first painted, measured or
 * queried. The proxy style hands out, for those two ids, an icon whose engine holds just the base
 * style and the pixmap id. Every engine call goes through icon(), which asks the style once and
 * keeps the result. All other standard icons pass straight to the base style.
 */
#include "ui/deferred_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <optional>

namespace kartella {

namespace {

// An icon that asks its style for the real one when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap pixmap)
        : m_style(style), m_pixmap(pixmap) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("KartellaDeferredIcon"); }
    // The copy takes the style pointer and any icon already fetched, so a clone made after first
    // use does not ask the style again.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // The first call fills m_icon and later calls reuse it. If the style has since been destroyed,
    // the QPointer reads null, an empty icon is cached and isNull() reports true from then on.
    const QIcon& icon() {
        if (!m_icon)
            m_icon = m_style ? m_style->standardIcon(m_pixmap) : QIcon();
        return *m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_pixmap;
    std::optional<QIcon> m_icon;
};

} // namespace

DeferredIconStyle::DeferredIconStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    // Only these two ids get the deferring engine. baseStyle() is passed rather than this, so the
    // icon that is finally read is the base style's own.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace kartella
