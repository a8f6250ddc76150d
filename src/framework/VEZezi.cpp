#include "framework/VEZezi.h"

VEZezi::VEZezi(QObject *parent) : QObject(parent)
{
}
