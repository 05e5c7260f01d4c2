// The catalogues built into the programs, read back as the programs read
// them: for each catalogue of translations/, the loader installs the one built
// in for its language, and every text of the catalogue's source (.ts) comes
// out as that source translates it. A catalogue that the build left out, cut
// short or took from another language fails here.

#include "platform/translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace torotare::platform {
namespace {

struct TMessage {
  QString Context, Source, Comment, Translation;
};

// Every finished message of a Qt Linguist catalogue's source.
std::vector<TMessage> FinishedMessages(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  std::vector<TMessage> messages;
  QXmlStreamReader xml(&file);
  QString context;
  TMessage message;
  bool finished = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) {
      if (xml.isEndElement() && xml.name() == u"message" && finished)
        messages.push_back(message);
      continue;
    }
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      message = {context, {}, {}, {}};
    } else if (xml.name() == u"source") {
      message.Source = xml.readElementText();
    } else if (xml.name() == u"comment") {
      message.Comment = xml.readElementText();
    } else if (xml.name() == u"translation") {
      finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
      message.Translation = xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return messages;
}

TEST(BuiltInCatalogues, EachHoldsEveryTextOfItsSource) {
  for (const QString source : {TOROTARE_TS_FILES}) {
    SCOPED_TRACE(source.toStdString());
    // torotare_uk.ts is the catalogue for "uk".
    const QString language = QFileInfo(source).completeBaseName().section(u'_', 1);
    const std::vector<TMessage> messages = FinishedMessages(source);
    ASSERT_FALSE(messages.empty());
    const TTranslations installed(QStringList{language});
    int wrong = 0;
    for (const TMessage& m : messages) {
      const QByteArray context = m.Context.toUtf8(), text = m.Source.toUtf8(), comment = m.Comment.toUtf8();
      const QString shown =
          QCoreApplication::translate(context.constData(), text.constData(), m.Comment.isEmpty() ? nullptr : comment.constData());
      if (shown != m.Translation && ++wrong <= 5)
        ADD_FAILURE() << m.Context.toStdString() << ": \"" << m.Source.toStdString() << "\" comes out as \""
                      << shown.toStdString() << "\", not \"" << m.Translation.toStdString() << "\"";
    }
    EXPECT_EQ(wrong, 0) << "of " << messages.size() << " texts";
  }
}

} // namespace
} // namespace torotare::platform
