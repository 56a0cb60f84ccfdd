// The Qt headers the window code reads, compiled once for the whole library: they are most of
// what each of its files has to read.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>
