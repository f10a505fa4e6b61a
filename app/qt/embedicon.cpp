// Build tool: writes the window icon's pixels as C++ data, so that the
// program sets its icon without decoding PNG files (and looking through Qt's
// image format plugins) at every start.
// Usage: embedicon OUTPUT.cpp PNG…
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: embedicon OUTPUT.cpp PNG…\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "embedicon: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by embedicon from the window icon's PNG files.\n"
           "#include \"windowicon.h\"\n\nnamespace {\n\n";
    QString images;
    for (int i = 2; i < argc; ++i) {
        const QImage image =
            QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "embedicon: cannot read %s\n", argv[i]);
            return 1;
        }
        out << "const std::uint32_t pixels" << i << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out << (x % 8 ? " " : "\n    ") << "0x"
                    << QString::number(line[x], 16).rightJustified(8, u'0') << ",";
        }
        out << "\n};\n\n";
        images += QStringLiteral("    {%1, %2, pixels%3},\n")
                      .arg(image.width())
                      .arg(image.height())
                      .arg(i);
    }
    out << "} // namespace\n\nconst windowicon::Image windowicon::images[] = {\n"
        << images << "};\nconst int windowicon::imageCount = " << argc - 2 << ";\n";
    return out.status() == QTextStream::Ok && file.flush() ? 0 : 1;
}
