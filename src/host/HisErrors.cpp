/*
 * Prefers the QString kept by the two database and conversion exceptions, else reads what() as
 * UTF-8.
 */
#include "host/HisErrors.h"

QString MessageOf(const std::exception &e)
{
    if (auto *db = dynamic_cast<const EDatabaseError *>(&e)) return db->text;
    if (auto *conv = dynamic_cast<const EConvertError *>(&e)) return conv->text;
    return QString::fromUtf8(e.what());
}
