#pragma once

// The play scene's view of the car's powerups. Each progress call carries
// the remaining share of its powerup in percent (100 falling to 0 or just
// below in the frame that ends it); each stop call follows the end.
class CarAssetDelegate {
public:
    virtual void shouldStopTurboAcceleration() = 0;
    virtual void didStopTurboAcceleration() = 0;
    virtual void didStopMagnet() = 0;
    virtual void didStopShield() = 0;
    virtual void didStopDoubleCoins() = 0;
    virtual void didStopBulletsPowerup() = 0;
    virtual void didStop4xPowerup() = 0;
    virtual void didStopPropellerCarPowerup() = 0;
    virtual void didStopElephantCarPowerUp() = 0;
    virtual void didStopChickenCarPowerUp() = 0;
    virtual void updateTurboProgress(float percent) = 0;
    virtual void updateMagnetProgress(float percent) = 0;
    virtual void updateShieldProgress(float percent) = 0;
    virtual void updateDoubleCoinsProgress(float percent) = 0;
    virtual void updateBulletProgress(float percent) = 0;
    virtual void update4xCoinsProgress(float percent) = 0;
    virtual void updatePropellerProgress(float percent) = 0;
    virtual void updateElephantCarProgress(float percent) = 0;
    virtual void updateChickenCarProgress(float percent) = 0;

protected:
    // Held as a plain pointer, never deleted through it.
    ~CarAssetDelegate() = default;
};
