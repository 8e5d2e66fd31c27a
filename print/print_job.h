#pragma once

// The life of a print job, whatever it draws: the page it is set up for, how it is run (on a
// printer, or drawn in memory and saved whole when the printer prints into a PDF file), how it
// ends and how its failure is told.

#include <QString>

#include <functional>

class PrintContext;
class QByteArray;
class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Draws a whole job onto the device it is given, from the first page to the end of the job;
// false when the job did not start, failed or was stopped.
using PaintJob = std::function<bool(QPagedPaintDevice& device)>;

// Every printed page is an A4 sheet, portrait.
void useA4Portrait(QPrinter& printer);

// Ends a job begun on the painter; false when the painter, or the printer it draws on, reports
// an error.
bool finishJob(QPainter& painter);

// Runs the job on the printer the user chose. A printer that prints into a PDF file gets the job
// drawn in memory and the file written whole: on any failure no file is made and an existing
// one is left as it was.
bool runPrintJob(QPrinter& printer, const PaintJob& paint);

// The job as a PDF file at path, with the page layout and resolution given, written whole or
// not at all. On a failure to write, error (if given) gets a one-line reason in Chinese; a job
// that paint stops or fails leaves error as it was and writes nothing.
bool writePdfWhole(const QString& path, const QPageLayout& layout, int resolution,
                   const PaintJob& paint, QString* error = nullptr);

// The bytes as the file at path, written whole or not at all, never in place of anything but a
// plain file; on failure error (if given) gets a one-line reason in Chinese.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A modal warning over the print window: the text given, or else one that names the file or
// the printer the job was for.
void reportPrintFailure(PrintContext& preview, const QPrinter& printer,
                        const QString& text = QString());
