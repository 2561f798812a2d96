/*
 * Builds an unshown 400 by 300 parent before each test and destroys it afterwards.
 */
#include "ControlTest.h"

#include <QClipboard>
#include <QGuiApplication>

void ControlTest::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 300);
    QGuiApplication::clipboard()->clear();
}

void ControlTest::cleanup()
{
    m_window.reset();
}
