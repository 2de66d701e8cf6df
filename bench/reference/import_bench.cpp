// bench_import [RUNS]: importing 100,000 partners from a CSV file with the shipped postal-code
// table: reading and decoding the file, recognising its encoding and separator, splitting it,
// checking every row (field sizes, names, postal codes against Irsz, repeats of the 1,000 stored
// partners and of earlier rows) and storing the accepted rows in one transaction. Medians.
#include "bench/median.h"
#include "data/database.h"
#include "reference/address_csv.h"
#include "reference/csv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace kartella;
using kartella::bench::median;

namespace {

// A file as an invoicing program writes it: a header row, quoted names with the separator in
// them, and one row in a hundred faulty, repeated or with a postal code that Irsz lacks.
QByteArray partnerFile(int count, const QList<std::pair<QString, QString>>& codes) {
    QList<QStringList> rows{{"Név", "Típus", "Ország", "Irányítószám", "Település", "Cím"}};
    rows.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const auto& [code, settlement] = codes[i % codes.size()];
        QStringList row{
            QString("Ügyfél %1; Kereskedelmi Kft.").arg(i),    "Vevő", "Magyarország", code, settlement,
            QString("Petőfi Sándor utca %1.").arg(i % 200 + 1)};
        switch (i % 100) {
        case 1: // no name
            row[0].clear();
            break;
        case 2: // type too long
            row[1] = "Nagyon fontos vevő";
            break;
        case 3: // repeats an earlier row
            row = rows[rows.size() - 3];
            break;
        case 4: // a postal code Irsz lacks
            row[3] = "9999";
            break;
        case 5: // a stored partner
            row = QStringList{
                QString("Tárolt partner %1").arg(i / 100 % 1000), "Vevő", "", "7600", "Pécs", "Fő utca 1."};
            break;
        default:
            break;
        }
        rows.append(row);
    }
    return csv::write(rows);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    constexpr int partners = 100000;

    QTemporaryDir dir;
    for (const char* table : {"Irsz.db", "Orsz.db", "Felado.db", "Config.db"})
        QFile::copy(QDir(PROGRAM_DIR).filePath(table), dir.filePath(table));
    QList<QStringList> stored;
    for (int i = 0; i < 1000; ++i)
        stored.append(
            {QString("Tárolt partner %1").arg(i), "Vevő", "Magyarország", "7600", "Pécs", "Fő utca 1.", ""});

    data::Database db;
    db.TdbDatabase1.setLocation(dir.path());
    for (data::Table* t : {&db.tbl_Irsz, &db.tbl_Partner}) {
        if (t == &db.tbl_Partner)
            data::createTableFile(dir.filePath("Partner.db"), data::partnerTable(),
                                  data::partnerTable().password, stored);
        t->setPassword(t->definition().password);
        t->open();
    }
    QList<std::pair<QString, QString>> codes;
    db.tbl_Irsz.forEachRecord({"IRSZ", "TELEP"}, [&](const QStringList& v) { codes.append({v[0], v[1]}); });
    const QString path = dir.filePath("partnerek.csv");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(partnerFile(partners, codes)) < 0)
            return 1;
    }

    std::vector<double> readTimes, checkTimes, storeTimes, totals, processorTimes;
    int accepted = 0;
    QString summary;
    for (int run = 0; run < runs; ++run) {
        data::createTableFile(dir.filePath("Partner.db.new"), data::partnerTable(),
                              data::partnerTable().password, stored);
        db.tbl_Partner.close();
        QFile::remove(dir.filePath("Partner.db"));
        QFile::rename(dir.filePath("Partner.db.new"), dir.filePath("Partner.db"));
        db.tbl_Partner.open();

        QElapsedTimer timer;
        timer.start();
        const std::clock_t processorStart = std::clock();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        const csv::Encoding encoding = csv::detectEncoding(bytes);
        const QString text = csv::decode(bytes, encoding);
        const QList<csv::Record> records = csv::parse(text, csv::detectSeparator(text));
        const double read = timer.nsecsElapsed() / 1e6;

        addresses::ImportSettings settings;
        settings.columns = addresses::fieldsFromHeader(records.first().fields, data::partnerTable());
        const addresses::ImportCheck check = addresses::checkImport(records, settings, data::partnerTable(),
                                                                    addresses::PostalCodes::read(db.tbl_Irsz),
                                                                    addresses::records(db.tbl_Partner));
        const double checked = timer.nsecsElapsed() / 1e6;

        const QList<QStringList> rows = check.acceptedRecords();
        db.tbl_Partner.insertRecords(rows, [](int) { return true; });
        const double total = timer.nsecsElapsed() / 1e6;
        processorTimes.push_back(double(std::clock() - processorStart) * 1000 / CLOCKS_PER_SEC);

        readTimes.push_back(read);
        checkTimes.push_back(checked - read);
        storeTimes.push_back(total - checked);
        totals.push_back(total);
        accepted = int(rows.size());
        summary = check.summary();
    }
    std::printf("importing %d partners from CSV (%d runs, medians)\n", partners, runs);
    std::printf("  %s\n", qPrintable(summary));
    std::printf("  read, decode, split:      %7.1f ms\n", median(readTimes));
    std::printf("  check every row:          %7.1f ms\n", median(checkTimes));
    std::printf("  store %d records:      %7.1f ms\n", accepted, median(storeTimes));
    std::printf("  total:                    %7.1f ms (goal: under 5000 ms)\n", median(totals));
    // On a machine shared with other work the processor time tells what the import itself costs.
    std::printf("  processor time of it:     %7.1f ms\n", median(processorTimes));
    return 0;
}
