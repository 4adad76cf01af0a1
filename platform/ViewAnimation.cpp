#include "ViewAnimation.h"

#include "View.h"

#include <QPointer>
#include <QVariantAnimation>
#include <cmath>
#include <optional>

namespace platform {

namespace {
// The spring of the animateWithSpring() block being run, if any.
std::optional<ViewAnimation::Spring> s_current;
// What is left of a glide by the end of its duration.
constexpr double kSettledFraction = 0.001;
constexpr qreal kSmallestGlide = 0.25;
const QString kGlideName = QStringLiteral("springGlide");

// The running glide of a view, if any (a stopped one is on its way out).
QVariantAnimation *glideOf(const View *view)
{
    for (auto *glide :
         view->findChildren<QVariantAnimation *>(kGlideName, Qt::FindDirectChildrenOnly))
        if (glide->state() == QAbstractAnimation::Running)
            return glide;
    return nullptr;
}
} // namespace

void ViewAnimation::animateWithSpring(const Spring &spring, const std::function<void()> &changes)
{
    const auto outer = s_current;
    s_current = spring;
    changes();
    s_current = outer;
}

double ViewAnimation::springProgress(double progress, const Spring &spring)
{
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    // A unit step response of a damped oscillator, tuned so that it has settled (to a
    // thousandth) by the end of the duration.
    const double zeta = qBound(0.01, spring.dampingRatio, 1.0);
    const double t = progress * spring.duration;
    const double omega = -std::log(kSettledFraction) / (zeta * spring.duration);
    const double v0 = spring.initialVelocity;
    if (zeta >= 1.0) {
        // Critically damped.
        return 1 - std::exp(-omega * t) * (1 + (omega - v0) * t);
    }
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    const double envelope = std::exp(-zeta * omega * t);
    return 1 -
           envelope * (std::cos(omegaD * t) + (zeta * omega - v0) / omegaD * std::sin(omegaD * t));
}

bool ViewAnimation::isAnimating(const View *view)
{
    return glideOf(view) != nullptr;
}

void ViewAnimation::setCenter(View *view, const QPointF &center)
{
    QVariantAnimation *glide = glideOf(view);
    if (glide && glide->endValue().toPointF() == center)
        return; // already on its way there
    if (glide)
        glide->stop();
    // A glide of less than a fraction of a point would be seen as standing still.
    const QPointF distance = center - view->center();
    if (!s_current || qAbs(distance.x()) + qAbs(distance.y()) < kSmallestGlide) {
        view->setCenter(center);
        return;
    }
    const Spring spring = *s_current;
    const QPointF from = view->center();
    auto *animation = new QVariantAnimation(view);
    animation->setStartValue(from);
    animation->setEndValue(center);
    animation->setDuration(int(spring.duration * 1000));
    QPointer<View> target(view);
    QObject::connect(animation, &QVariantAnimation::valueChanged, view,
                     [target, animation, from, center, spring](const QVariant &) {
                         if (!target)
                             return;
                         const double progress =
                             double(animation->currentTime()) / animation->duration();
                         const double k = springProgress(progress, spring);
                         target->setCenter(from + (center - from) * k);
                     });
    QObject::connect(animation, &QVariantAnimation::finished, view, [target, center] {
        if (target)
            target->setCenter(center);
    });
    animation->setObjectName(kGlideName);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace platform
