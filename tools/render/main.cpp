// kartella-render: loads a layout by its window name, or from a layout file on disk, applies texts
// and ticks from the command line and writes the prepared pages as PDF, PNG or a JSON description;
// or draws a window from its description file as PNG.
//
//   kartella-render (LAYOUT | --layout-file FILE.json) [--text NAME=VALUE]... [--tick NAME]...
//                   [--records FILE.csv] (--pdf FILE | --png FILE [--dpi N] [--overlay] | --json FILE)
//   kartella-render --window-file FILE.window.json --png FILE
//
// --overlay draws the layout's positioning picture under each page and every element's box with
// its name over it, so that a layout's author can hold the boxes against the blank form. A layout
// or window file is read as the program reads it, so an author sees a change, or the line and
// column of a mistake, without rebuilding; pictures are the program's compiled-in ones.

#include "printing/layout.h"
#include "printing/page_json.h"
#include "printing/prepare.h"
#include "printing/render.h"
#include "tools/render/csv_records.h"
#include "ui/form_window.h"
#include "ui/window_builder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QPixmap>
#include <QTextStream>
#include <cstdio>

using namespace kartella;

namespace {

// Prefixes the program's name and returns 2, so every refusal in this file leaves with the same
// nonzero status. Callers return its result directly.
int refuse(const QString& message) {
    QTextStream(stderr) << "kartella-render: " << message << '\n';
    return 2;
}

// Draws the window a description file describes, with its controls as they are on every showing.
int drawWindow(const QString& path, const QString& png) {
    QFile file(path);
    // A file that cannot be opened is refused before any parsing is tried.
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("nem olvasható: %1").arg(path));
    try {
        // A malformed description throws WindowDescriptionError, which is caught below, so the
        // lines after this run only on a parsed description.
        const WindowDescription description = parseWindowDescription(file.readAll(), path);
        FormWindow window(description.name, description.caption, description.client,
                          windowBorder(description));
        const Controls controls = buildControls(window, description);
        // The reset runs on the controls just built, so it must follow buildControls. The grab
        // then captures them in that reset state.
        resetControls(controls, description);
        // grab() draws the window without showing it. The format is given explicitly, so the file
        // is PNG whatever its name ends in.
        if (!window.grab().save(png, "PNG"))
            return refuse(QStringLiteral("nem írható: %1").arg(png));
    } catch (const WindowDescriptionError& e) {
        return refuse(QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Needs no display: fonts and PDF output work on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is constructed only after the environment check above, because the platform
    // plug-in is chosen when it is made.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kartella-render"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Nyomtatási kép előállítása PDF, PNG vagy JSON alakban."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("LAYOUT"),
                                 QStringLiteral("a nyomtatási kép ablakának neve, pl. TForm7 (ismertek: %1)")
                                     .arg(printing::layoutWindowNames().join(", ")));
    const QCommandLineOption layoutFile(QStringLiteral("layout-file"),
                                        QStringLiteral("a nyomtatási kép JSON-fájlja (név helyett)"),
                                        QStringLiteral("FILE.json"));
    const QCommandLineOption windowFile(QStringLiteral("window-file"),
                                        QStringLiteral("egy ablakleírás rajza PNG-be (--png)"),
                                        QStringLiteral("FILE.window.json"));
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("egy felirat szövege"),
                                  QStringLiteral("NAME=VALUE"));
    const QCommandLineOption tick(QStringLiteral("tick"), QStringLiteral("egy jelölőnégyzet bejelölése"),
                                  QStringLiteral("NAME"));
    const QCommandLineOption records(QStringLiteral("records"),
                                     QStringLiteral("a rekordok CSV-fájlja (UTF-8, első sor: mezőnevek)"),
                                     QStringLiteral("FILE.csv"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF-fájl írása"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("PNG-kép(ek) írása"),
                                 QStringLiteral("FILE"));
    // With a default of "150", value(dpi) is never empty, so the range check below always has text
    // to read.
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("a PNG felbontása (alapértelmezés: 150)"),
                                 QStringLiteral("N"), QStringLiteral("150"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("az oldalak leírása JSON-ban"),
                                  QStringLiteral("FILE"));
    const QCommandLineOption overlay(
        QStringLiteral("overlay"),
        QStringLiteral("PNG-hez: a pozicionáló kép az oldal alatt, az elemek kerete és neve felette"));
    parser.addOptions({layoutFile, windowFile, text, tick, records, pdf, png, dpi, json, overlay});
    // parse() rather than process(): an unknown option or a missing value comes back here and
    // leaves through refuse with status 2. Help is therefore handled by hand below.
    if (!parser.parse(QGuiApplication::arguments()))
        return refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(windowFile)) {
        // Window mode accepts --png and nothing else: no layout name, layout file, other output,
        // overlay, texts, ticks or records.
        if (!positional.isEmpty() || parser.isSet(layoutFile) || !parser.isSet(png) || parser.isSet(pdf) ||
            parser.isSet(json) || parser.isSet(overlay) || parser.isSet(text) || parser.isSet(tick) ||
            parser.isSet(records))
            return refuse(QStringLiteral("a --window-file mellé csak --png adható"));
        return drawWindow(parser.value(windowFile), parser.value(png));
    }
    // Exactly one source is required. A name together with --layout-file counts 2, two names count
    // 2, and neither counts 0; all of these are refused.
    if (positional.size() + int(parser.isSet(layoutFile)) != 1)
        return refuse(
            QStringLiteral("pontosan egy nyomtatási kép kell: a neve (pl. TForm7) vagy --layout-file"));
    const int outputs = int(parser.isSet(pdf)) + int(parser.isSet(png)) + int(parser.isSet(json));
    if (outputs != 1)
        return refuse(QStringLiteral("pontosan egy kimenet kell: --pdf, --png vagy --json"));
    if (parser.isSet(overlay) && !parser.isSet(png))
        return refuse(QStringLiteral("az --overlay csak --png kimenettel használható"));
    // The value is checked even when the output is not PNG. It only fails on a user-given --dpi,
    // for example "abc" (not a number) or "5" (below 10).
    bool dpiOk = false;
    const int dotsPerInch = parser.value(dpi).toInt(&dpiOk);
    if (!dpiOk || dotsPerInch < 10 || dotsPerInch > 2400)
        return refuse(QStringLiteral("hibás --dpi érték: %1 (10 és 2400 között)").arg(parser.value(dpi)));

    // value(0) yields an empty string when there is no positional argument, which happens only
    // with --layout-file. The name lookup is skipped then.
    const QString name = positional.value(0);
    if (!parser.isSet(layoutFile) && printing::layoutResource(name).isEmpty())
        return refuse(QStringLiteral("ismeretlen nyomtatási kép: %1 (ismertek: %2)")
                          .arg(name, printing::layoutWindowNames().join(", ")));

    // Declared before the try block so the record source is alive at prepare(), which receives a
    // pointer to it.
    render::CsvRecords csv;
    try {
        printing::Layout layout = parser.isSet(layoutFile) ? printing::Layout::load(parser.value(layoutFile))
                                                           : printing::Layout::loadWindow(name);
        for (const QString& assignment : parser.values(text)) {
            // The split is at the first '=': "Name=a=b" sets Name to "a=b", and "Name=" sets it
            // empty. eq is -1 without '=' and 0 for an empty name, and both are refused.
            const qsizetype eq = assignment.indexOf('=');
            if (eq <= 0)
                return refuse(QStringLiteral("a --text alakja NAME=VALUE: %1").arg(assignment));
            const QString element = assignment.left(eq);
            // An unknown element is refused before anything is set. Texts apply in command-line
            // order, so a repeated name keeps its last value.
            if (!layout.hasElement(element))
                return refuse(QStringLiteral("%1: nincs ilyen elem: %2").arg(layout.windowName(), element));
            layout.setText(element, assignment.mid(eq + 1));
        }
        for (const QString& element : parser.values(tick)) {
            if (!layout.hasElement(element))
                return refuse(QStringLiteral("%1: nincs ilyen elem: %2").arg(layout.windowName(), element));
            // Ticks can only be set to true here; an element cannot be unticked.
            layout.setTicked(element, true);
        }
        if (parser.isSet(records)) {
            // The binding is checked before the CSV file is read, so an unbound layout is refused
            // even if the file is broken.
            if (!layout.isBound())
                return refuse(QStringLiteral("%1 nem táblához kötött, a --records nem használható")
                                  .arg(layout.windowName()));
            QString error;
            if (!csv.load(parser.value(records), &error))
                return refuse(QStringLiteral("a rekordfájl hibás: %1").arg(error));
        }

        // The record source is passed only with --records. Otherwise prepare gets nullptr and
        // works from the layout alone.
        const printing::Report report = printing::prepare(layout, parser.isSet(records) ? &csv : nullptr);
        if (parser.isSet(pdf)) {
            if (!printing::writePdf(report, parser.value(pdf)))
                return refuse(QStringLiteral("nem írható: %1").arg(parser.value(pdf)));
        } else if (parser.isSet(png)) {
            // The layout is handed to writePng only for --overlay; without it the pages are drawn
            // alone.
            if (!printing::writePng(report, parser.value(png), dotsPerInch,
                                    parser.isSet(overlay) ? &layout : nullptr))
                return refuse(QStringLiteral("nem írható: %1").arg(parser.value(png)));
        } else {
            QFile file(parser.value(json));
            // A failed open, a negative write count or a failed flush all refuse. Truncate keeps
            // no leftover bytes from a longer earlier file.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(printing::describe(report).toJson(QJsonDocument::Indented)) < 0 || !file.flush())
                return refuse(QStringLiteral("nem írható: %1").arg(parser.value(json)));
        }
    } catch (const printing::LayoutError& e) {
        // Covers errors thrown anywhere in the block, from loading the layout to preparing and
        // writing it. Refusals inside the block return directly and never reach here.
        return refuse(e.text());
    }
    return 0;
}
