#pragma once
// A picture of the windows, drawn from its SVG file once at its size and kept: a repaint (the main
// window's first frame, a window moved over it) only copies it. Drawing the main window's
// envelope took longer than the rest of that window's first frame, so the main window has it
// drawn on a thread of its own while the window is being built.

#include <QImage>
#include <QSvgWidget>
#include <future>

namespace kartella {

class SvgPicture : public QSvgWidget {
    Q_OBJECT
public:
    SvgPicture(const QString& file, QWidget* parent);
    ~SvgPicture() override; // waits for a drawing still under way
    // Starts drawing the picture at the widget's present size on another thread; the first paint
    // takes the result.
    void prepareInBackground();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void prepare();

    QString m_file;
    std::future<QImage> m_pending;
    QImage m_image; // transparent where the picture is, drawn over what lies beneath as the SVG is
};

} // namespace kartella
